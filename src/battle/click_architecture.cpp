/*
 * Runs one building. Each Update carries out a requested upgrade, pays the player's income,
 * adjusts the garrison and redraws the label. Troops entering the trigger go through Arrive, which
 * bounces, ignores, absorbs or fights them, and a garrison brought to zero leads to Capture. The
 * layer names the owner, while ClickManager holds what buildings share: side strengths, the lists
 * behind the end test, coins and the garrison kept through an upgrade. Strength sums capacities,
 * so a change of level or layer needs a matching strength change.
 */
#include "battle/click_architecture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <charconv>
#include <string_view>

#include "battle/ai_manager.h"
#include "battle/character_movement.h"
#include "battle/click_manager.h"
#include "battle/float_up.h"
#include "battle/pagoda.h"
#include "battle/pointer.h"
#include "battle/progress_bar.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "progress/data_manager.h"
#include "progress/territory.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

std::shared_ptr<Sprite> StripSprite(int layer) { return Resources::Load<Sprite>("sprite/" + TeamName(layer)); }

// The strength of the side that owns a layer; null for the neutral layer and every other.
float* StrengthOf(int layer) {
    ClickManager* cm = ClickManager::_ClickManager.get();
    const auto team = ColourOfLayer(layer);
    return cm && team ? &cm->SideOf(*team).strength : nullptr;
}

void Remove(std::vector<Ref<GameObject>>& list, const GameObject* obj) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == obj) {
            list.erase(it);
            return;
        }
}

void AddOnce(std::vector<Ref<GameObject>>& list, GameObject* obj) {
    for (auto& r : list)
        if (r == obj) return;
    list.emplace_back(obj);
}

}  // namespace

void ClickArchitecture::Awake() {
    Transform* t = transform();
    if (Transform* p = t->Find("Canvas/frame/progress")) progress = p->gameObject()->GetComponent<Text>();
    if (Transform* u = t->Find("Canvas/upgrade")) upgrade = u->gameObject()->GetComponent<Button>();
    if (Transform* s = t->Find("Canvas/frame/strip")) strip = s->gameObject()->GetComponent<Image>();
    if (Transform* a = t->Find("Canvas/attack")) attackImg = a->gameObject();
    if (Transform* a = t->Find("Canvas/attacks")) attackImgs = a->gameObject();
    if (Transform* f = t->Find("Canvas/Text")) {
        up = f->gameObject()->GetComponent<FloatUp>();
        f->gameObject()->SetActive(false);
    }
    if (Button* b = upgrade.get()) {
        Ref<ClickArchitecture> self(this);
        b->onClick.AddListener([self] {
            if (ClickArchitecture* c = self.get()) c->Upgrade();
        });
    }
    // Level comes first, as it sets the capacity added to the owner's strength: a level 3 building
    // adds 30. Doing this in Awake lets ClickManager::Start sum finished strengths. A neutral
    // building adds nothing.
    Level();
    if (float* strength = StrengthOf(gameObject()->layer)) *strength += static_cast<float>(total);
}

void ClickArchitecture::Start() {
    if (Image* s = strip.get()) s->sprite = StripSprite(gameObject()->layer);
    // Auto-kill is off and the tween starts paused so that ShowAttack can replay it on every
    // dispatch; unscaled time keeps it running while the game's time scale is zero.
    if (GameObject* a = attackImg.get())
        attack = Tweens::ScaleTo(a->transform(), Vec3(0), 0.3f).SetEase(Ease::Linear).SetAutoKill(false)
                     .SetUpdate(UpdateType::Unscaled).Pause();
    if (GameObject* a = attackImgs.get())
        attacks = Tweens::ScaleTo(a->transform(), Vec3(0), 0.3f).SetEase(Ease::Linear).SetAutoKill(false)
                      .SetUpdate(UpdateType::Unscaled).Pause();
    if (gameObject()->layer == kRedLayer) {
        isSelf = true;
        num += territory::GarrisonBonus(tag());
    }
    SetLabel();
}

void ClickArchitecture::Update() {
    GameObject* go = gameObject();
    if (Transform* fx = twist_.Get(transform()))
        if (fx->gameObject()->activeSelf() != isInvincible) fx->gameObject()->SetActive(isInvincible);
    if (isUpgrade) CarryOutUpgrade();
    const bool mine = go->layer == kRedLayer;
    if (mine) Profits();

    const double dt = Time::deltaTime();
    // isSelf marks a surplus from reinforcements or the starting bonus. With it, 13/10 takes about
    // three seconds to drain to 10; without it, the garrison is cut to 10 at once, which also
    // trims the overshoot of ordinary growth.
    if (num >= total) {
        if (isSelf) {
            // Drains at one troop a second and settles on the capacity itself, never a step below it.
            num -= dt;
            if (num <= total) {
                num = total;
                isSelf = false;
            }
        } else {
            num = total;
        }
    } else if (tag() != "pagoda" && !isFrozen) {
        // Growth is not clamped here: 9.99 may become 10.01 for a frame, and the next Update
        // brings it back to 10. Pagodas and frozen buildings gain troops only from arrivals.
        num += Skills().isDoubleTheCommotion() ? 2 * dt : dt;
    }
    // Only the player's buildings offer an upgrade; a captured one loses its button at once.
    if (Button* b = upgrade.get()) {
        const bool show = mine && num >= halfTotal && level != 5 && !isUpgrade;
        if (b->gameObject()->activeSelf() != show) b->gameObject()->SetActive(show);
    }
    SetLabel();
}

void ClickArchitecture::SetLabel() {
    if (Text* p = progress.get()) {
        // Written out in place, and set only when it reads differently (every frame, for every building).
        char label[48];
        char* end = std::to_chars(label, label + 22, std::llround(num)).ptr;
        *end++ = '/';
        end = std::to_chars(end, label + sizeof label, total).ptr;
        const std::string_view shown(label, static_cast<size_t>(end - label));
        if (p->text != shown) p->text.assign(shown);
    }
    if (Image* s = strip.get()) s->fillAmount = static_cast<float>(num / total);
}

void ClickArchitecture::Upgrade() {
    if (Button* b = upgrade.get()) b->gameObject()->SetActive(false);
    isUpgrade = true;
}

void ClickArchitecture::ShowAttack() { attack.Restart(); }
void ClickArchitecture::ShowAttacks() { attacks.Restart(); }

// Capacity grows by 10 a level, so level 3 gives 30 and a half mark of 15. The garrison and the
// side's strength are left alone; callers settle those themselves.
void ClickArchitecture::Level() {
    if (level < 1 || level > 5) return;
    total = 10 * level;
    halfTotal = 5 * level;
}

Vec3 ClickArchitecture::SmokePosition() const { return transform()->position() + Vec3(0, 1.14f, 0); }

void ClickArchitecture::CarryOutUpgrade() {
    GameObject* smoke = Instantiate("effect/3D_SmokeBomb_01", SmokePosition(), QuatIdentity(), transform());
    eff = smoke;
    if (smoke) Destroy(smoke, 3);
    PlaySound("click_upgrade");
    isUpgrade = false;
    // An upgrade costs half the garrison. The half kept goes into the map because Model, called
    // below, reads it back into num: 16 troops at level 2 become 8. Storing it after Model would
    // leave the garrison uncut.
    if (ClickManager* cm = ClickManager::_ClickManager.get()) cm->number[gameObject()->name] = num * 0.5;
    ++level;
    Level();
    const int layer = gameObject()->layer;
    if (layer == kRedLayer) PlaySound("upgrade_city");
    Model(level - 1, Resources::Load<Material>("Materials/" + tag() + "-" + TeamName(layer)), layer);
    UpgradeNumber();
}

// The first five children must be the level models in level order. The renderer search includes
// inactive objects because the model is still hidden at that point. The layer changes here, so
// strength calls made earlier act on the old owner and later ones on the new.
void ClickArchitecture::Model(int index, const std::shared_ptr<Material>& _material, int _layer) {
    Transform* t = transform();
    for (size_t i = 0; i < 5 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
    assert(index >= 0 && index < 5 && "a building has five models, one per level");
    Transform* model = index >= 0 && index < 5 ? t->GetChild(static_cast<size_t>(index)) : nullptr;
    if (model) {
        // A miss keeps the old look (the load already said so).
        if (_material)
            for (MeshRenderer* r : model->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->material = _material;
    }
    gameObject()->layer = _layer;
    if (model) model->gameObject()->SetActive(true);
    if (Image* s = strip.get()) s->sprite = StripSprite(_layer);
    if (ClickManager* cm = ClickManager::_ClickManager.get()) {
        auto it = cm->number.find(gameObject()->name);
        if (it != cm->number.end()) num = it->second;
    }
}

void ClickArchitecture::Profits() {
    const float dt = Time::deltaTime();
    // Both timers run in the player's buildings, but each is read by one kind. A level 3 castle
    // pays 5 coins about every 2.5 seconds, a level 3 barracks 2 about every 5; a level 1 barracks
    // pays nothing.
    doubleTime += dt;
    time += dt;
    if (doubleTime > 2.5f && tag() == "castle") {
        doubleTime = 0;
        static constexpr int kCastle[5] = {1, 2, 5, 10, 20};
        assert(level >= 1 && level <= 5 && "building levels run from 1 to 5");
        if (level >= 1 && level <= 5) Pay(kCastle[level - 1]);
    }
    if (time > 5.f && tag() == "barracks") {
        time = 0;
        static constexpr int kBarracks[5] = {0, 1, 2, 5, 10};
        if (level >= 2 && level <= 5) Pay(kBarracks[level - 1]);
    }
}

void ClickArchitecture::SnatchProfits() {
    static constexpr int kBonus[5] = {0, 10, 20, 30, 40};
    assert(level >= 1 && level <= 5 && "building levels run from 1 to 5");
    // Reads the level the building had before its fall, so Capture calls this before resetting it:
    // level 3 pays 20, level 1 nothing.
    if (level >= 2 && level <= 5) Pay(kBonus[level - 1]);
}

void ClickArchitecture::Pay(int coins) {
    if (ClickManager* cm = ClickManager::_ClickManager.get()) cm->profit += static_cast<float>(coins);
    if (FloatUp* f = up.get()) {
        f->gameObject()->SetActive(true);
        if (Text* label = f->text.get()) label->text = "+" + std::to_string(coins);
        f->Up();
    }
}

void ClickArchitecture::AddToTeam(float amount) {
    float* strength = StrengthOf(gameObject()->layer);
    if (!strength) return;
    *strength += amount;
    ClickManager* cm = ClickManager::_ClickManager.get();
    cm->totalNum = cm->SumStrengths();
    RedrawStrength();
}

void ClickArchitecture::RedrawStrength() { RedrawStrengthBar(); }

void ClickArchitecture::AddNumber() { AddToTeam(static_cast<float>(total)); }
void ClickArchitecture::DeleteNumber() { AddToTeam(-static_cast<float>(total)); }
// Ten is the capacity one level adds, as Level computes it; the two must change together.
void ClickArchitecture::UpgradeNumber() { AddToTeam(10.f); }

void ClickArchitecture::OnTriggerEnter(Collider* other) {
    if (other) Arrive(other->gameObject());
}

void ClickArchitecture::OnTriggerExit(Collider* other) {
    if (other) Depart(other->gameObject());
}

// Only the troop's home building reacts: leaving its volume makes the body visible. Homes are
// recognised by exact position, so startPos must be a copy of the building's position.
void ClickArchitecture::Depart(GameObject* troop) {
    CharacterMovement* m = troop ? troop->GetComponent<CharacterMovement>() : nullptr;
    if (!m || m->startPos != transform()->position()) return;
    if (MeshRenderer* body = m->skinned.get()) body->enabled(true);
}

void ClickArchitecture::Arrive(GameObject* troop) {
    CharacterMovement* m = troop ? troop->GetComponent<CharacterMovement>() : nullptr;
    if (!m || troop->IsPendingDestroy()) return;  // not a troop, or already consumed this frame
    const Vec3 here = transform()->position();
    // A troop bounced back to an invincible home comes home: bouncing it again would trap it between
    // the two buildings for good.
    const bool comingHome = m->endPos == here && troop->transform()->parent() == transform();
    if (isInvincible && m->startPos != here && !comingHome) {
        // The agent is sent to startPos before the ends are swapped. A troop going from A to B
        // turns with endPos A and startPos B, so B then ignores it as a leaving troop and A takes
        // it as coming home.
        if (NavMeshAgent* agent = troop->GetComponent<NavMeshAgent>()) agent->SetDestination(m->startPos);
        const Vec3 oldEnd = m->endPos;
        m->endPos = troop->transform()->parent() ? troop->transform()->parent()->position() : m->startPos;
        m->startPos = oldEnd;
        return;
    }
    if (troop->tag == "pagoda") return;
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (cm)
        for (auto& p : cm->pagoda)
            if (GameObject* range = p.get(); range && range->activeInHierarchy())
                if (Pagoda* tower = range->GetComponent<Pagoda>()) tower->Forget(troop);
    // Leaving troops are ignored; a troop sent to the building it stands in (a selection captured and
    // then tapped as the target) has arrived.
    if (m->startPos == here && m->endPos != here) return;
    GameObject* go = gameObject();
    const std::string& mine = TeamName(go->layer);
    const std::string troopTag = troop->tag;
    // A friendly troop passing through on its way elsewhere walks on; an enemy troop goes on to
    // fight here even if its target is another building.
    if (m->endPos != here && troopTag == mine) return;
    if (cm) cm->RemoveList(troopTag, troop);
    if (DataManager* d = DataManager::_dataManager.get()) {
        if (go->layer == kRedLayer && troopTag != "red") d->defeatedSoldierNum = SaturatingAdd(d->defeatedSoldierNum, 1);
        if (go->layer != kRedLayer && troopTag == "red") d->lostSoldiersNum = SaturatingAdd(d->lostSoldiersNum, 1);
    }
    const bool heavy = troop->name.compare(0, 5, "Heavy") == 0;
    Destroy(troop);
    const bool castle = tag() == "castle";
    if (troopTag == mine) {
        isSelf = true;
        num += castle ? (heavy ? 1 : 0.5) : (heavy ? 2 : 1);
        return;
    }
    const double f = Skills().isShield() && go->layer == kRedLayer ? 0.5 : 1.0;
    if (castle) {
        // A castle loses 1.5 to a normal troop and 2 to a heavy one, other buildings 1 and 2. The
        // shield halves this for the player's buildings, so a normal troop then takes 0.75 from a
        // castle.
        num -= (heavy ? 1.0 : 0.5) * f;
        num -= 1.0 * f;
    } else {
        num -= (heavy ? 2.0 : 1.0) * f;
    }
    if (num > 0) return;
    Capture(troopTag);
}

void ClickArchitecture::Capture(const std::string& troopTag) {
    GameObject* go = gameObject();
    num = 0;
    if (Pagoda* tower = go->GetComponent<Pagoda>()) tower->role.clear();
    ClickManager* cm = ClickManager::_ClickManager.get();
    DataManager* d = DataManager::_dataManager.get();
    const bool wasMine = go->layer == kRedLayer;
    if (troopTag == "red") {
        HapticPulse();
        PlaySound("capture_city");
        if (d) d->occupiedBuildingsNum = SaturatingAdd(d->occupiedBuildingsNum, 1);
        if (cm) {
            // The two lists decide the end of the battle, so a building must sit in just one of
            // them; a neutral one enters a list here for the first time.
            AddOnce(cm->win, go);
            Remove(cm->lose, go);
        }
        if (AIManager* ai = go->GetComponent<AIManager>()) Destroy(ai);
    } else {
        if (cm) {
            Remove(cm->win, go);
            AddOnce(cm->lose, go);
        }
        // An opponent removed earlier in this frame (its destroy waits for the sweep) does not count.
        AIManager* ai = go->GetComponent<AIManager>();
        if (!ai || ai->IsPendingDestroy()) go->AddComponent<AIManager>();
    }
    if (wasMine && troopTag != "red" && d) d->lostBuildingsNum = SaturatingAdd(d->lostBuildingsNum, 1);
    // The order matters: the old owner loses the old capacity and the bonus is read from the old
    // level before both are reset, then Model switches the layer and AddNumber credits the new
    // owner. When red takes a level 3 blue building, blue loses 30, 20 coins are paid and red
    // gains 10.
    DeleteNumber();
    SnatchProfits();
    level = 1;
    Level();
    GameObject* smoke = Instantiate("effect/3D_SmokeBomb_01", SmokePosition(), QuatIdentity(), transform());
    eff = smoke;
    if (smoke) Destroy(smoke, 3);
    const int newLayer = LayerMask::NameToLayer(troopTag);
    Model(0, Resources::Load<Material>("Materials/" + tag() + "-" + troopTag), newLayer < 0 ? go->layer : newLayer);
    AddNumber();
}

}  // namespace qv
