// The barracks' galleries: the nine heroes, unlocked for hero shards and deployed (three at most) into
// the battle line-up, and the five building kinds, unlocked for building shards, shown at grades 1 to
// 5 and dressed in a forest or a snow skin. Exactly one showcase model lives while a detail view is open.
#include <algorithm>

#include "language/localization.h"
#include "menu/main_manager.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "scenes/level_name.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

// Hero numbers run from 0 to 8. HeroIntroduction clamps to this range and Left and Right wrap
// within it, so index can address the per-hero tables.
constexpr int kHeroes = 9;
// Grades count from 1, unlike hero numbers, because the grade goes straight into the template
// path.
constexpr int kGrades = 5;
// Scale of the chosen skin's picture; the other one goes back to 1.
constexpr float kChosenSkin = 1.2f;

// One row ties a building's list entry to its store key, its template folder and its three display
// names.
struct BuildingKind {
    const char* key;  // the list entry's name and the unlock key
    // Stem of the folder under shopBuild; the suffix "-not" or "-snow-not" and the grade are added
    // to it.
    const char* model;
    const char* zh;
    const char* en;
    const char* ar;
};
// Rows are found by key. The first row's key is the fallback when no control is selected, and the
// row count bounds the position used in the player record's tables.
const BuildingKind kKinds[] = {
    {"bingying", "barracks", "兵营", "Barracks", "ثكنات عسكرية"},
    {"majiu", "stable", "马厩", "Stable", "مستقر"},
    {"chengbao", "castle", "城堡", "Castle", "قلعة"},
    {"tiejiangpu", "blacksmith", "铁匠铺", "Blacksmith", "حداد"},
    {"ta", "pagoda", "瞭望塔", "Watchtower", "برج المراقبة"},
};

// Returns null for a name that has no row, so callers test the result before building a path or a
// label.
const BuildingKind* KindOf(const std::string& key) {
    for (const BuildingKind& k : kKinds)
        if (key == k.key) return &k;
    return nullptr;
}

// An unset reference is skipped, so a view with unassigned parts still works.
void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}
void Show(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject()->SetActive(on);
}
void Interactable(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->interactable = on;
}
// The progress group of a shard bar is the bar's parent.
void ShowGroupOf(const Ref<Image>& bar, bool on) {
    Image* b = bar.get();
    Transform* group = b ? b->transform()->parent() : nullptr;
    if (group) group->gameObject()->SetActive(on);
}
// The label shows the true count while the bar stops at full: 20 of 50 gives "20/50" and 0.4, 80
// of 50 gives "80/50" and 1. A need of zero or less fills the bar instead of dividing by it.
void ShowProgress(const Ref<Text>& label, const Ref<Image>& bar, int32_t have, int32_t need) {
    if (Text* t = label.get()) t->text = std::to_string(have) + "/" + std::to_string(need);
    if (Image* b = bar.get()) b->fillAmount = need > 0 ? std::clamp(static_cast<float>(have) / need, 0.f, 1.f) : 1.f;
}
void Scale(const Ref<Image>& image, float s) {
    if (Image* i = image.get()) i->transform()->localScale(Vec3(s));
}
// Clearing the reference along with the model makes a second call harmless, which matters because
// Left, Right and SelectSkip clear the model before calling code that does so again.
void Kill(Ref<GameObject>& model) {
    if (GameObject* g = model.get()) Destroy(g);
    model.reset();
}

// Where a template lives: the player record's table when the content filled it, else its resource path.
std::shared_ptr<Prefab> Template(const std::vector<std::shared_ptr<Prefab>>* table, size_t i, const std::string& path) {
    // A table that is too short or has an empty slot falls through to the path, so partly filled
    // content still shows a model.
    if (table && i < table->size() && (*table)[i]) return (*table)[i];
    return Resources::Load<Prefab>(path);
}

// The position among its siblings of the control just pressed.
int PressedIndex() {
    GameObject* pressed = EventSystem::currentSelectedGameObject();
    return pressed ? pressed->transform()->GetSiblingIndex() : 0;
}

}  // namespace

// ---- Heroes -----------------------------------------------------------------------------------

void MainManager::HeroIntroduction() {
    PlaySound("clickMenu");
    // The entry's place in the list is the hero number, so the order of the entries must match the
    // hero tables. An entry past the ninth opens hero 8.
    index = std::clamp(PressedIndex(), 0, kHeroes - 1);
    HeroShow();
}

// Redraws the whole view from the stored state of hero `index`, so callers set index first. Of the
// lock, up and down buttons just one is shown: lock for a locked hero, down for a deployed one, up
// otherwise.
void MainManager::HeroShow() {
    DataManager* data = DataManager::_dataManager.get();
    const keys::HeroState state = keys::ReadHeroState(index);
    // HeroLock charges the same price with the same fallback of 50; change both together, or the
    // price shown and the price paid will differ.
    const int32_t need = data ? data->heroShardsNum[static_cast<size_t>(index)] : 50;
    if (state != keys::HeroState::Locked) {
        ShowGroupOf(heroShardsProgress, false);
        Show(heroLock, false);
        Show(up, state != keys::HeroState::Deployed);
        Show(down, state == keys::HeroState::Deployed);
    } else {
        const int32_t have = Store::GetInt(keys::Fragment, 0);
        Show(heroLock, true);
        Interactable(heroLock, have >= need);
        Show(up, false);
        Show(down, false);
        ShowGroupOf(heroShardsProgress, true);
        if (Text* t = skillDescription.get(); t && data) t->text = data->skillDescription[static_cast<size_t>(index)];
        ShowProgress(heroShardsNum, heroShardsProgress, have, need);
    }
    // The old model goes before the new one is made, since heros holds a single reference and
    // overwriting it would leave the old model in the scene.
    Kill(heros);
    const auto model = Template(data ? &data->shopHero : nullptr, static_cast<size_t>(index), "shopHero/" + std::to_string(index));
    if (model) heros = Instantiate(model);
    Show(heroIntroduction, true);
    if (Image* icon = skillImg.get(); icon && data && static_cast<size_t>(index) < data->skill.size())
        icon->sprite = data->skill[static_cast<size_t>(index)];
}

void MainManager::HeroIntroductionReturn() {
    PlaySound("clickMenu");
    Kill(heros);
    Show(heroIntroduction, false);
    // The entries are redrawn because the state may have changed in the detail view. The deployed
    // list needs no rebuilding, as HeroUp and HeroDown keep it current.
    RefreshHeroEntries(false);
}

// Does not check the shards itself; it relies on HeroShow having made the button interactable only
// with enough of them. The unlocked hero is not deployed yet, so the up button takes the lock's
// place.
void MainManager::HeroLock() {
    PlaySound("clickMenu");
    DataManager* data = DataManager::_dataManager.get();
    ShowGroupOf(heroShardsProgress, false);
    Show(heroLock, false);
    Show(up, true);
    Show(down, false);
    Store::SetString(keys::HeroKey(index), keys::HeroUnlocked);
    keys::AddToCounter(keys::GetHero, 1);
    keys::AddToCounter(keys::Fragment, -(data ? data->heroShardsNum[static_cast<size_t>(index)] : 50));
}

void MainManager::HeroUp() {
    PlaySound("clickMenu");
    DataManager* data = DataManager::_dataManager.get();
    if (!data) return;
    // With the line-up full, only the message plays and neither the list nor the store changes.
    // Restarting the tweens lets a repeated press replay it.
    if (static_cast<int>(data->heroNum.size()) >= keys::kMostDeployed) {
        Show(heroText, true);
        move.Restart();
        fade.Restart();
        textFade.Restart();
        return;
    }
    // The list in the player record and the hero's stored state must change together, here and in
    // HeroDown, because HeroShow picks its buttons from the stored state alone.
    data->heroNum.push_back(index);
    Show(heroLock, false);
    Show(up, false);
    Show(down, true);
    Store::SetString(keys::HeroKey(index), keys::HeroDeployed);
}

void MainManager::HeroDown() {
    PlaySound("clickMenu");
    if (DataManager* data = DataManager::_dataManager.get()) {
        // Looked up by hero number, not by slot; the remaining heroes keep their order.
        auto it = std::find(data->heroNum.begin(), data->heroNum.end(), index);
        if (it != data->heroNum.end()) data->heroNum.erase(it);
    }
    Show(heroLock, false);
    Show(up, true);
    Show(down, false);
    Store::SetString(keys::HeroKey(index), keys::HeroResting);
}

void MainManager::Left() {
    PlaySound("clickMenu");
    Kill(heros);
    // Wraps around: from hero 0 to hero 8.
    index = index <= 0 ? kHeroes - 1 : index - 1;
    HeroShow();
}

void MainManager::Right() {
    PlaySound("clickMenu");
    Kill(heros);
    index = index >= kHeroes - 1 ? 0 : index + 1;
    HeroShow();
}

// ---- Building kinds ---------------------------------------------------------------------------

void MainManager::BuildIntroduction() {
    PlaySound("clickMenu");
    btnNum = "1";
    GameObject* pressed = EventSystem::currentSelectedGameObject();
    index = pressed ? pressed->transform()->GetSiblingIndex() : 0;
    // The entry object's name serves as both the kKinds key and the store key, so renaming an
    // entry in the scene would lose its model and its saved unlock.
    buildName = pressed ? pressed->name : kKinds[0].key;
    buildIndex = 1;
    // Markers count from 0 and grades from 1, so grade 1 lights marker 0.
    for (size_t i = 0; i < btn.size(); ++i) Show(btn[i], i == 0);
    BuildShow();
}

// Redraws the detail view from the store for buildName and index, always with the grade 1 model;
// other grades come through BuildGrade.
void MainManager::BuildShow() {
    DataManager* data = DataManager::_dataManager.get();
    Show(buildPanel, true);
    Show(skipPanel, false);
    const BuildingKind* kind = KindOf(buildName);
    if (Text* t = buildsName.get(); t && kind) {
        const Language l = Localization::Current();
        t->text = l == Language::CN ? kind->zh : l == Language::AR ? kind->ar : kind->en;
    }
    const size_t pos = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(std::size(kKinds)) - 1));
    const int32_t need = data ? data->buildShardsNum[pos] : 80;
    const int32_t have = Store::GetInt(keys::ArchitectureFragment, 0);
    // Ownership is the mere presence of the key; its value tells the skin. A freshly unlocked
    // building holds neither skin name and is therefore shown in forest.
    const bool owned = Store::HasKey(buildName);
    ShowGroupOf(buildShardsProgress, !owned);
    Show(buildLock, !owned);
    Show(buildLockText, !owned);
    Show(buildGo, owned);
    Show(buildGoText, owned);
    if (!owned) Interactable(buildLock, have >= need);
    Kill(builds);
    const bool snow = Store::GetString(buildName, "") == "buildSnow";
    // For the kind "bingying" this gives "shopBuild/barracks-snow-not/1" in snow and
    // "shopBuild/barracks-not/1" otherwise.
    const std::string path =
        kind ? std::string("shopBuild/") + kind->model + (snow ? "-snow-not/1" : "-not/1") : std::string();
    const auto model = Template(data ? (snow ? &data->shopSnowBuild : &data->shopBuild) : nullptr, pos, path);
    if (model) builds = Instantiate(model);
    Show(buildIntroduction, true);
    ShowProgress(buildShardsNum, buildShardsProgress, have, need);
}

void MainManager::BuildIntroductionReturn() {
    PlaySound("clickMenu");
    Kill(builds);
    Show(buildIntroduction, false);
    RefreshBuildingEntries();
}

// Like HeroLock, it trusts the button's interactable state for the price. Writing the key is what
// makes the building owned.
void MainManager::BuildLock() {
    PlaySound("clickMenu");
    DataManager* data = DataManager::_dataManager.get();
    const size_t pos = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(std::size(kKinds)) - 1));
    ShowGroupOf(buildShardsProgress, false);
    Show(buildLock, false);
    Show(buildLockText, false);
    Show(buildGo, true);
    Show(buildGoText, true);
    Store::SetString(buildName, keys::HeroUnlocked);
    // The fallback of 80 must stay equal to the one in BuildShow, which decides whether the button
    // can be pressed.
    keys::AddToCounter(keys::ArchitectureFragment, -(data ? data->buildShardsNum[pos] : 80));
}

void MainManager::BuildLeft() {
    PlaySound("clickMenu");
    Kill(builds);
    // Wraps within 1 to 5: from grade 1 to grade 5, from 3 to 2.
    buildIndex = buildIndex <= 1 ? kGrades : buildIndex - 1;
    BuildGrade();
}

void MainManager::BuildRight() {
    PlaySound("clickMenu");
    Kill(builds);
    buildIndex = buildIndex >= kGrades ? 1 : buildIndex + 1;
    BuildGrade();
}

void MainManager::BuildGrade() {
    if (buildIndex < 1 || buildIndex > kGrades) return;
    // Grade 3 lights marker 2 and turns the others off.
    for (size_t i = 0; i < btn.size(); ++i) Show(btn[i], static_cast<int>(i) == buildIndex - 1);
    const std::string grade = std::to_string(buildIndex);
    if (Store::GetString(buildName, "") == "buildSnow") SnowGenerate(grade);
    else Generate(grade);
}

// The old model is removed even when the template fails to load, leaving the view empty rather
// than showing the wrong grade.
void MainManager::ShowBuildModel(const std::string& path) {
    Kill(builds);
    if (auto model = Resources::Load<Prefab>(path)) builds = Instantiate(model);
}

// For "majiu" and "3" the path is "shopBuild/stable-not/3". A name without a row does nothing
// here.
void MainManager::Generate(const std::string& num) {
    if (const BuildingKind* kind = KindOf(buildName)) ShowBuildModel(std::string("shopBuild/") + kind->model + "-not/" + num);
}

void MainManager::SnowGenerate(const std::string& num) {
    if (const BuildingKind* kind = KindOf(buildName))
        ShowBuildModel(std::string("shopBuild/") + kind->model + "-snow-not/" + num);
}

void MainManager::Skip() {
    // Skins are for owned buildings only, because SelectSkip stores the skin under the key whose
    // presence means owned.
    if (!Store::HasKey(buildName)) {
        Show(text, true);
        buildMove.Restart();
        buildFade.Restart();
        buildTextFade.Restart();
        return;
    }
    Show(buildPanel, false);
    Show(skipPanel, true);
    DataManager* data = DataManager::_dataManager.get();
    const size_t pos = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(std::size(kKinds)) - 1));
    // Keeps the picture already on the image when the table has no sprite for this building.
    auto picture = [&](const Ref<Image>& image, const std::vector<std::shared_ptr<Sprite>>* table) {
        if (Image* i = image.get(); i && table && pos < table->size() && (*table)[pos]) i->sprite = (*table)[pos];
    };
    if (data) {
        picture(forestImg, &data->forestSkip);
        picture(snowImg, &data->snowSkip);
        picture(unlockSnowImg, &data->unlockSnowSkip);
    }
    // The snow skin opens with level 21: from then on its picture loses its lock.
    const int highest = LevelNumberOf(Store::GetString(keys::superlative, keys::superlativeDefault));
    if (Image* snow = snowImg.get(); snow && highest >= 21)
        if (Transform* lock = snow->transform()->Find("unlock")) lock->gameObject()->SetActive(false);
    const bool snowFirst = Store::GetString(keys::buildSkip, keys::buildSkipDefault) == "snow";
    Scale(snowFirst ? snowImg : forestImg, kChosenSkin);
    Scale(snowFirst ? forestImg : snowImg, 1);
}

void MainManager::SelectSkip() {
    GameObject* pressed = EventSystem::currentSelectedGameObject();
    Kill(builds);
    // The choice is read from the pressed object's name: "snow" picks snow, and any other name, or
    // no selection, picks forest.
    if (pressed && pressed->name == "snow") {
        // Overwrites the unlock value, which is fine since ownership depends only on the key being
        // there.
        Store::SetString(buildName, "buildSnow");
        Scale(snowImg, kChosenSkin);
        Scale(forestImg, 1);
        SnowGenerate(btnNum);
    } else {
        Store::SetString(buildName, "buildForest");
        Scale(forestImg, kChosenSkin);
        Scale(snowImg, 1);
        Generate(btnNum);
    }
}

// Only swaps the panels back; the model that SelectSkip put in place stays.
void MainManager::SkipReturn() {
    Show(buildPanel, true);
    Show(skipPanel, false);
}

void MainManager::PreviewForest() {
    PlaySound("showMenu");
    // The window is activated before its opening tween restarts, so that the animation is visible
    // from its first frame.
    Show(previewForest, true);
    _previewForestOpenTweener.Restart();
}
void MainManager::PreviewForestClose() {
    PlaySound("showMenu");
    // Nothing is deactivated here; this only replays the closing tween.
    _previewForestCloseTweener.Restart();
}
void MainManager::PreviewSnow() {
    PlaySound("showMenu");
    Show(previewSnow, true);
    _previewSnowOpenTweener.Restart();
}
void MainManager::PreviewSnowClose() {
    PlaySound("showMenu");
    _previewSnowCloseTweener.Restart();
}

}  // namespace qv
