/*
 * Runs the territory scene, where building shards are turned into levels of the building kinds.
 * Start() shows the unlocked kinds, prepares the locked notice's animations and fills in the
 * labels from the store. Upgrade() takes its kind from the name of the pressed button, pays,
 * stores the new level and only then refreshes labels and model, because WriteLabels() and
 * Decorate() read the level back from the store. Add() and Return() leave a flag in the data
 * manager before loading the main scene.
 */
#include "shell/upgrade_territory.h"

#include <string>

#include "ads/ad_middleware.h"
#include "language/localization.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "scenes/build_index.h"
#include "shell/upgrade.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

using territory::Kind;

}  // namespace

Ref<UpgradeTerritory> UpgradeTerritory::_upgradeTerritory;

// Relies on child order, button first and cost label second; a missing part is skipped. Call it
// whenever the shard balance changes, as Upgrade() does after paying, so that the button matches
// what the player can afford.
void SetCostLook(Transform* holder, bool affordable) {
    if (!holder) return;
    if (Transform* b = holder->GetChild(0))
        if (Button* button = b->gameObject()->GetComponent<Button>()) button->interactable = affordable;
    if (Transform* l = holder->GetChild(1))
        if (Text* label = l->gameObject()->GetComponent<Text>())
            label->color = affordable ? Color::White() : Color::Hex(0xff3b30);
}

int32_t BuildingShards() { return Store::GetInt(keys::ArchitectureFragment, 0); }

void UpgradeTerritory::Awake() { _upgradeTerritory = this; }

void UpgradeTerritory::OnDestroy() {
    // Cleared only while it still points here, so a newer instance that has taken the place keeps
    // it.
    if (_upgradeTerritory.get() == this) _upgradeTerritory.reset();
}

// Gives null for a reference that is not set as well as for a value outside the enum, so callers
// check the result.
GameObject* UpgradeTerritory::Model(Kind kind) const {
    switch (kind) {
        case Kind::Castle: return castle.get();
        case Kind::Stable: return stable.get();
        case Kind::Blacksmith: return blacksmith.get();
        case Kind::Barracks: return barracks.get();
        case Kind::Tower: return tower.get();
    }
    return nullptr;
}

Text* UpgradeTerritory::LevelText(Kind kind) const {
    switch (kind) {
        case Kind::Castle: return castleText.get();
        case Kind::Stable: return stableText.get();
        case Kind::Blacksmith: return blacksmithText.get();
        case Kind::Barracks: return barracksText.get();
        case Kind::Tower: return towerText.get();
    }
    return nullptr;
}

Text* UpgradeTerritory::Description(Kind kind) const {
    switch (kind) {
        case Kind::Castle: return castleDescription.get();
        case Kind::Stable: return stableDescription.get();
        case Kind::Blacksmith: return blacksmithDescription.get();
        case Kind::Barracks: return barracksDescription.get();
        case Kind::Tower: return towerDescription.get();
    }
    return nullptr;
}

// Reads the level from the store, so a new level must be stored before the call. A language
// without both prefixes leaves the texts as they are.
void UpgradeTerritory::WriteLabels(Kind kind, int language) {
    const char* level = territory::LevelPrefix(language);
    const char* bonus = territory::BonusPrefix(language);
    if (!level || !bonus) return;
    const int l = territory::ReadLevel(kind);
    // The label counts from 1 and the bonus from 0: stored level 0 reads as level 1 with a bonus
    // of 0, and stored level 3 as level 4 with three times kSoldiersPerLevel.
    if (Text* t = LevelText(kind)) t->text = level + std::to_string(l + 1);
    if (Text* t = Description(kind)) t->text = bonus + std::to_string(territory::kSoldiersPerLevel * l);
}

void UpgradeTerritory::Start() {
    for (const auto& k : territory::Kinds()) {
        // The kind's enum value is the index into build and unclockBuild, so both arrays must
        // follow the enum's order.
        const size_t i = static_cast<size_t>(k.kind);
        // A locked kind keeps the look the scene gave it.
        if (!territory::Unlocked(k.kind)) continue;
        if (GameObject* b = build[i].get()) b->SetActive(true);
        if (GameObject* u = unclockBuild[i].get()) u->SetActive(false);
    }
    if (GameObject* notice = text.get()) {
        Ref<GameObject> hide(notice);
        // The three notice tweens are built once and kept paused. Without SetAutoKill(false) they
        // would be gone after one run and ShowLockedNotice() could not replay them; unscaled
        // updates let them run whatever the time scale.
        move = Tweens::LocalMoveY(notice, 100, 1).SetEase(Ease::Linear).SetAutoKill(false)
                   .SetUpdate(UpdateType::Unscaled).Pause();
        if (Image* img = notice->GetComponent<Image>())
            fade = Tweens::Fade(img, 0, 1).SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(UpdateType::Unscaled)
                       .Pause();
        Transform* first = notice->transform()->GetChild(0);
        // All three tweens last one second. This one also switches the notice off at its end,
        // through a reference that is checked first in case the object is gone by then.
        if (Text* t = first ? first->gameObject()->GetComponent<Text>() : nullptr)
            textFade = Tweens::Fade(t, 0, 1).SetEase(Ease::Linear).SetAutoKill(false)
                           .SetUpdate(UpdateType::Unscaled).OnComplete([hide] {
                               if (GameObject* n = hide.get()) n->SetActive(false);
                           }).Pause();
    }
    if (Text* t = fragmentsText.get()) t->text = std::to_string(BuildingShards());
    const int language = static_cast<int>(Localization::Current());
    for (const auto& k : territory::Kinds()) WriteLabels(k.kind, language);
}

// The notice is switched on first because the last run ended by hiding it. Restarting all three
// tweens together keeps rise and fades in step, even when a locked kind is tapped again midway.
void UpgradeTerritory::ShowLockedNotice() {
    if (GameObject* n = text.get()) n->SetActive(true);
    move.Restart();
    fade.Restart();
    textFade.Restart();
}

void UpgradeTerritory::Upgrade() {
    PlaySound("click");
    if (Random::Range(0, 8) == 8)
        if (AdMiddleware* ads = AdMiddleware::_adMiddleware.get()) ads->ShowInterstitialAd();
    // The handler takes no argument, so the selected object tells which button was pressed.
    btn = EventSystem::currentSelectedGameObject();
    GameObject* pressed = btn.get();
    Kind kind;
    // Only the pages' buttons call this; any other caller is a wiring mistake and buys nothing.
    if (!pressed || !territory::KindOfKey(pressed->name, kind)) {
        QV_LOG_ERROR("territory: upgrade pressed without a building kind's button (\"%s\")",
                     pressed ? pressed->name.c_str() : "");
        return;
    }
    // Nothing is paid before the kind is known. The balance is read back after the payment, so the
    // counter and the cost look below show what is left for a further level.
    keys::AddToCounter(keys::ArchitectureFragment, -territory::kUpgradeCost);
    const int32_t shards = BuildingShards();
    if (Text* t = fragmentsText.get()) t->text = std::to_string(shards);
    Transform* holder = pressed->transform()->parent();
    SetCostLook(holder, shards >= territory::kUpgradeCost);

    const int level = territory::ReadLevel(kind) + 1;
    Store::SetInt(territory::Info(kind).key, level);
    WriteLabels(kind, static_cast<int>(Localization::Current()));

    GameObject* model = Model(kind);
    Transform* m = model ? model->transform() : nullptr;
    // The new level is the model's top one, the same sum as in ModelTopLevel(): 8 children match
    // at level 5. The page then shows its "highest" object in place of the button and its cost.
    if (m && static_cast<int>(m->childCount()) == level + 3 && holder) {
        if (Transform* page = holder->parent())
            if (Transform* highest = page->Find("highest")) highest->gameObject()->SetActive(true);
        holder->gameObject()->SetActive(false);
    }
    // One child is enough, as the lower levels' children were handled earlier: reaching level 1
    // adds child 2 to children 0 and 1. The smoke puff appears at its position.
    if (Transform* shown = m ? m->GetChild(static_cast<size_t>(level + 1)) : nullptr) {
        shown->gameObject()->SetActive(true);
        Instantiate("effect/CFX3_Hit_SmokePuff", shown->position(), QuatIdentity());
    }
    // Comes after the new child is shown, since the rule for this level may hide children again.
    Decorate(kind);
}

void UpgradeTerritory::Decorate(Kind kind) {
    if (GameObject* m = Model(kind)) ApplyDecorationRule(m->transform(), kind, territory::ReadLevel(kind));
}

void UpgradeTerritory::Barracks() { Decorate(Kind::Barracks); }
void UpgradeTerritory::Blacksmith() { Decorate(Kind::Blacksmith); }
void UpgradeTerritory::Castle() { Decorate(Kind::Castle); }
void UpgradeTerritory::Stable() { Decorate(Kind::Stable); }
void UpgradeTerritory::Tower() { Decorate(Kind::Tower); }

void UpgradeTerritory::Add() {
    PlaySound("clickMenu");
    // Set before the load is asked for, so the choice is in place when the main scene starts.
    if (DataManager* d = DataManager::_dataManager.get()) d->isShop = true;
    SceneManager::LoadSceneAsync(kMainScene);
}

void UpgradeTerritory::Return() {
    PlaySound("clickMenu");
    if (DataManager* d = DataManager::_dataManager.get()) d->isTerritory = true;
    SceneManager::LoadSceneAsync(kMainScene);
}

}  // namespace qv
