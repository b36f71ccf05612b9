/*
 * Keeps the record of a battle and turns the player's touches into orders. Each frame ClickAttack
 * judges the battle while it is undecided, then stores the building under a held finger in hit.
 * From there the touch becomes a skill strike, a selection or a dispatch. Click takes half of the
 * selected garrisons and starts a Generate stream for each, whose troops are listed by side,
 * parented to their source and routed to hitName. Buildings add their strength in Awake, before
 * Start sums it.
 */
#include "battle/click_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/ai_manager.h"
#include "battle/click_architecture.h"
#include "battle/pointer.h"
#include "battle/route.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/scene_manager.h"
#include "progress/data_manager.h"
#include "scenes/level_name.h"
#include "sound/audio_manager.h"

namespace qv {

Ref<ClickManager> ClickManager::_ClickManager;

namespace {
void Erase(std::vector<Ref<GameObject>>& list, const GameObject* obj) {
    auto it = std::find_if(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.Names(obj); });
    if (it != list.end()) list.erase(it);
}

// The result's music plays once, not looping.
void PlayResultMusic(const char* name) {
    if (AudioManager* a = AudioManager::_instance.get()) {
        a->PlayMusic(name);
        if (AudioSource* m = a->MusicPlayer.get()) m->loop(false);
    }
}
}  // namespace

void ClickManager::Awake() { _ClickManager = this; }

void ClickManager::OnDestroy() {
    if (_ClickManager.get() == this) _ClickManager.reset();
}

void ClickManager::Start() {
    if (DataManager* d = DataManager::_dataManager.get()) d->ResetBattleCounters();
    totalNum = SumStrengths();
    if (!build) return;
    for (Transform* child : build->transform()->children()) {
        GameObject* b = child->gameObject();
        // Neutral buildings enter neither list, so they do not hold up a win.
        if (b->layer != kRedLayer && b->layer != kNeutralLayer) lose.emplace_back(b);
        if (b->layer == kRedLayer) win.emplace_back(b);
    }
}

void ClickManager::Update() { ClickAttack(); }

float ClickManager::SumStrengths() const {
    return SideOf(Team::red).strength + SideOf(Team::yellow).strength + SideOf(Team::blue).strength +
           SideOf(Team::green).strength;
}

void ClickManager::AddList(int layer, GameObject* role) {
    if (const auto team = ColourOfLayer(layer); team && role) Troops(*team).emplace_back(role);
}

void ClickManager::RemoveList(const std::string& tagName, GameObject* role) {
    if (const auto team = TeamOfTag(tagName)) Erase(Troops(*team), role);
}

void ClickManager::WinOrLose() {
    // Troops count as well as buildings, since a side with no building can still capture one. The
    // win is tested first, so it stands if both sides are empty at once. The result is set before
    // the callback, which can therefore read isWin().
    if (lose.empty() && Troops(Team::green).empty() && Troops(Team::yellow).empty() && Troops(Team::blue).empty()) {
        result = BattleResult::win;
        IsWin();
    } else if (win.empty() && Troops(Team::red).empty()) {
        result = BattleResult::lose;
        IsLose();
    }
}

void ClickManager::IsWin() {
    PlayResultMusic("flawless_victory");
    if (onResult) onResult(BattleResult::win);
}

void ClickManager::IsLose() {
    PlayResultMusic("defeat");
    if (onResult) onResult(BattleResult::lose);
}

namespace {

// What a finger on a building's model or its garrison label means: a box from the ground to the label,
// as wide as the building's arrival volume. The volume itself is low, so a tall castle's middle missed it.
constexpr float kPickHalfWidth = 1.2f;
constexpr float kPickHeight = 3.4f;

// The distance along the ray to a box, or a negative number when it misses.
float RayBox(const Ray& r, Vec3 lo, Vec3 hi) {
    // Narrows the stretch of the ray inside the box one axis at a time. For a box from 0 to 3.4, a
    // ray from height 10 straight down gets 10 and 6.6; swapped, they give near 6.6 and far 10,
    // and 6.6 is returned. Starting near at 0 makes an origin inside the box return 0 and a box
    // behind the ray miss.
    float near = 0, far = 1e9f;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(r.direction[a]) < 1e-9f) {
            if (r.origin[a] < lo[a] || r.origin[a] > hi[a]) return -1;
            continue;
        }
        float t0 = (lo[a] - r.origin[a]) / r.direction[a], t1 = (hi[a] - r.origin[a]) / r.direction[a];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1;
    }
    return near;
}

}  // namespace

bool ClickManager::PickBuilding(const Ray& r, RaycastHit& out) const {
    GameObject* parent = build.get();
    if (!parent) return false;
    float best = -1;
    for (Transform* child : parent->transform()->children()) {
        GameObject* b = child->gameObject();
        if (!b->activeInHierarchy() || !b->GetComponent<ClickArchitecture>()) continue;
        Collider* volume = b->GetComponent<Collider>();
        // The building's own collider goes into the hit, so callers treat a picked model like a
        // physics hit; a building without one is passed over.
        if (!volume) continue;
        const Vec3 at = child->position();
        const float t = RayBox(r, at - Vec3(kPickHalfWidth, 0, kPickHalfWidth),
                               at + Vec3(kPickHalfWidth, kPickHeight, kPickHalfWidth));
        if (t < 0 || (best >= 0 && t >= best)) continue;
        best = t;
        out.collider = volume;
        out.distance = t;
        out.point = r.GetPoint(t);
        out.normal = -r.direction;
    }
    return best >= 0;
}

bool ClickManager::PickLabel(Vec2 point, RaycastHit& out) const {
    GameObject* parent = build.get();
    if (!parent) return false;
    // Labels are drawn in child order, so the last one under the finger is the one on top.
    bool found = false;
    for (Transform* child : parent->transform()->children()) {
        GameObject* b = child->gameObject();
        if (!b->activeInHierarchy() || !b->GetComponent<ClickArchitecture>()) continue;
        Collider* volume = b->GetComponent<Collider>();
        Transform* plate = child->Find("Canvas/frame");
        RectTransform* box = plate ? plate->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!volume || !box || !plate->gameObject()->activeInHierarchy() || !box->screenRect().Contains(point)) continue;
        found = true;
        out.collider = volume;
        out.point = child->position();
        out.distance = 0;
        out.normal = Vec3(0, 1, 0);
    }
    return found;
}

void ClickManager::ClickAttack() {
    if (result == BattleResult::undecided) WinOrLose();

    const PointerState p = ReadPointer();
    if (!p.held) return;
    Camera* cam = Camera::main();
    RaycastHit h;
    if (!cam) return;
    // The order matters: the physics ray comes first and also fills ray, which PickBuilding then
    // reads. hit changes only when one of the three finds a building.
    if (!Physics::RaycastFromScreen(cam, p.position, 5000, kBuildingMask, h, &ray) && !PickBuilding(ray, h) &&
        !PickLabel(p.position, h))
        return;
    hit = h;
    GameObject* tapped = Tapped();
    if (!tapped) return;

    SkillManager* skills = SkillManager::_skillManager.get();
    // Each skill branch returns so that the touch does not also select or dispatch. Invincibility
    // takes a building of any owner.
    if (skills && skills->invincibleAttack()) {
        std::vector<Ref<GameObject>> all;
        if (build)
            for (Transform* child : build->transform()->children()) all.emplace_back(child->gameObject());
        HideTargetMarkers(all);
        Invincible();
        return;
    }
    if (skills && (skills->frozenAttack() || skills->lightningAttack())) {
        // Frost and lightning strike only opponents. A touch elsewhere returns before the skill is
        // disarmed, so the player can try again.
        if (tapped->layer == kRedLayer || tapped->layer == kNeutralLayer) return;
        HideTargetMarkers(lose);
        if (skills->frozenAttack()) Frozen();
        else Light();
        return;
    }
    DataManager* data = DataManager::_dataManager.get();
    if (data && data->IsPointerOverUIObject()) return;

    if (tapped->layer != kRedLayer) {
        // There is no test for a new touch here, so a finger dragged from a selected building to
        // the target dispatches as well. Click clears targetSelected, which keeps the next frames
        // of the same touch from dispatching again.
        if (data && data->targetSelected) {
            ClearMarkers();
            Click();
        }
        return;
    }
    if (p.touchCount != 1 || !p.began) return;
    if (p.tapCount == 1) {
        HapticPulse();
        Select(tapped);
    } else if (p.tapCount == 2 && data && data->targetSelected == tapped) {
        HapticPulse();
        // A second tap on the last chosen building makes it the target. It is taken out of the
        // sources so that it does not send troops to itself: with A and B selected, a double tap
        // on B sends half of A to B.
        auto it = std::find_if(generationLocationOld.begin(), generationLocationOld.end(),
                               [tapped](const auto& e) { return e.first == tapped; });
        if (it != generationLocationOld.end()) generationLocationOld.erase(it);
        ClearMarkers();
        Click();
    }
    if (data) data->targetSelected = tapped;
}

bool ClickManager::IsSelected(const GameObject* building) const {
    return std::any_of(generationLocationOld.begin(), generationLocationOld.end(),
                       [building](const auto& e) { return e.first == building; });
}

void ClickManager::Select(GameObject* building) {
    if (!building || IsSelected(building)) return;
    const Vec3 pos = building->transform()->position();
    generationLocationOld.emplace_back(building, pos);
    const int levelNumber = LevelNumberOf(SceneManager::GetActiveScene().name);
    const bool high = levelNumber > 20;
    const float h = high ? 0.8f : 0.1f;
    GameObject* marker = Instantiate(high ? "effect/BasicZoneWhite 1" : "effect/BasicZoneWhite",
                                     pos + Vec3(0, h, 0), QuatIdentity(), building->transform());
    effect = marker;
    if (marker) eff.emplace_back(marker);
}

void ClickManager::ClearMarkers() {
    for (auto& m : eff)
        if (m) Destroy(m.get());
    eff.clear();
}

void ClickManager::HideTargetMarkers(const std::vector<Ref<GameObject>>& buildings) {
    for (const auto& b : buildings)
        if (b)
            if (Transform* t = b->transform()->Find("CFX3_Vortex_Air (Blue)")) t->gameObject()->SetActive(false);
}

void ClickManager::Click() {
    if (DataManager* d = DataManager::_dataManager.get()) d->targetSelected.reset();
    GameObject* target = Tapped();
    if (!target) return;
    if (ClickArchitecture* ca = target->GetComponent<ClickArchitecture>()) {
        if (target->layer == kRedLayer) {
            if (ca->attackImgs) ca->attackImgs->SetActive(true);
            ca->ShowAttacks();
        } else {
            if (ca->attackImg) ca->attackImg->SetActive(true);
            ca->ShowAttack();
        }
    }
    // Route reads hitName for each troop, so it must be set before the first stream starts.
    hitName = target->name;
    // The loop walks a copy because it clears the original, which would invalidate its own
    // iterators.
    const auto sources = generationLocationOld;
    for (const auto& [source, pos] : sources) {
        generationLocationOld.clear();
        GameObject* src = source.get();
        ClickArchitecture* ca = src ? src->GetComponent<ClickArchitecture>() : nullptr;
        if (!ca) continue;
        const double n = HalfGarrison(ca->num);
        numbers = n;
        ca->num -= n;
        PlaySound(ca->initialClip);
        PlaySound(ca->mobileClip);
        StartCoroutine(this, Generate(pos, n, source, src->layer));
        if (onDispatch) onDispatch(src, target);
    }
}

void ClickManager::SpawnTroop(const std::string& path, Vec3 pos, GameObject* role, int layerName) {
    // Parented to its source, which is how Arrive recognises a troop sent home. character is set
    // before Route, which reads it; a failed spawn is not listed, so it cannot hold up the end
    // test.
    GameObject* troop = Instantiate(path, pos, QuatIdentity(), role->transform());
    if (!troop) return;
    character = troop;
    AddList(layerName, troop);
    Route(role, pos);
}

// Parameters are taken by value because the coroutine outlives the call. The team is fixed at
// dispatch, so a source captured meanwhile still sends the old side's troops. A source destroyed
// during a wait ends the stream.
Routine ClickManager::Generate(Vec3 pos, double num, Ref<GameObject> role, int layerName) {
    const std::string c = TeamName(layerName);
    if (GameObject* r = role.get()) SpawnTroop("Role/" + c + "/leader-" + c, pos, r, layerName);
    co_await WaitForSeconds(timer);
    // The leader is the first of the num troops: at the default timer, 5 gives a leader and four
    // more, the last after 0.2 seconds, and 1 gives the leader alone.
    for (int i = 0; i < num - 1; ++i) {
        GameObject* r = role.get();
        if (!r) co_return;
        SpawnTroop("Role/" + c + "/" + TroopPrefix(r->tag) + c, pos, r, layerName);
        co_await WaitForSeconds(timer);
    }
}

void ClickManager::Route(GameObject* part, Vec3 partPos) {
    buildName = RouteTroop(character.get(), part, partPos, part->name, hitName);
}

void ClickManager::Light() {
    GameObject* b = Tapped();
    if (b) {
        if (ClickArchitecture* ca = b->GetComponent<ClickArchitecture>()) {
            // A strike changes no owner: a pagoda with 8 keeps 4, while another building drops to
            // 0 and can still only fall to an arriving troop.
            if (b->tag == "pagoda") ca->num *= 0.5;
            else ca->num = 0;
        }
        Instantiate("effect/fx_magic_lightning_falling_blue", b->transform()->position() + Vec3(0, 0.1f, 0),
                    QuatIdentity(), b->transform());
    }
    if (SkillManager* s = SkillManager::_skillManager.get()) s->State(Skill::Lightning).armed = false;
}

void ClickManager::Frozen() {
    if (GameObject* b = Tapped()) {
        if (AIManager* ai = b->GetComponent<AIManager>()) ai->isFrozen = true;
        // The building's own flag stops its Update from growing the garrison, whether or not it
        // has an AIManager.
        if (ClickArchitecture* ca = b->GetComponent<ClickArchitecture>()) ca->isFrozen = true;
    }
    if (SkillManager* s = SkillManager::_skillManager.get()) s->State(Skill::Frozen).armed = false;
}

void ClickManager::Invincible() {
    // While the flag is set, Arrive turns back incoming troops, the owner's included, except those
    // returning home.
    if (GameObject* b = Tapped())
        if (ClickArchitecture* ca = b->GetComponent<ClickArchitecture>()) ca->isInvincible = true;
    if (SkillManager* s = SkillManager::_skillManager.get()) s->State(Skill::Invincible).armed = false;
}

}  // namespace qv
