/*
 * Runs each cast through timed steps that share one set of flags. Cast sets isSkill and isUseSkill
 * and shows the hero; DelayedStep arms the skill or shows its look, and Delay ends the cast phase.
 * Update first handles a pending meteorite tap and then advances the cooldowns, which clear
 * isSkill. MeteoriteAttack leads to Impact, which takes the troops it hits out of the battle lists
 * and the towers. Readers get the flags through Skills, which also works without a manager.
 */
#include "battle/skill_manager.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/click_manager.h"
#include "battle/pagoda.h"
#include "battle/teams.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/time/invoke.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "progress/data_manager.h"

namespace qv {
namespace {

void ShowChild(const std::vector<Ref<GameObject>>& buildings, const char* child, bool show) {
    for (const Ref<GameObject>& b : buildings)
        if (GameObject* go = b.get())
            if (Transform* t = go->transform()->Find(child)) t->gameObject()->SetActive(show);
}

std::vector<Ref<GameObject>> AllBuildings(const ClickManager& cm) {
    std::vector<Ref<GameObject>> all;
    if (GameObject* build = cm.build.get())
        for (Transform* child : build->transform()->children()) all.emplace_back(child->gameObject());
    return all;
}

void SpawnPortals(const std::vector<Ref<GameObject>>& buildings, const char* path) {
    // The loop runs over a copy, so a change to the list during spawning cannot upset it.
    for (const Ref<GameObject>& b : std::vector<Ref<GameObject>>(buildings))
        if (GameObject* go = b.get())
            Instantiate(path, go->transform()->position() + Vec3(0, 3, -2), QuatIdentity(), go->transform());
}

// The figure stands where its template puts it, so it is built without Instantiate's placement.
GameObject* SpawnAsBuilt(const std::shared_ptr<Prefab>& prefab) {
    if (!prefab || !prefab->build) return nullptr;
    Engine::BuildScope scope;
    return prefab->build();
}

std::shared_ptr<Prefab> HeroTemplate(Skill skill) {
    // The template held by the data manager is preferred; a missing manager, a short list or an
    // empty slot falls back to loading by index.
    const size_t index = SkillIndex(skill);
    DataManager* d = DataManager::_dataManager.get();
    if (d && index < d->gameHero.size() && d->gameHero[index]) return d->gameHero[index];
    return Resources::Load<Prefab>("gameHero/" + std::to_string(index));
}

}  // namespace

Ref<SkillManager> SkillManager::_skillManager;

void SkillManager::Awake() { _skillManager = this; }

void SkillManager::OnDestroy() {
    // The registration of a newer manager must survive the end of an older one.
    if (_skillManager.get() == this) _skillManager.reset();
}

void SkillManager::Accelerate() { Cast(Skill::Accelerate); }
void SkillManager::Meteorite() { Cast(Skill::Meteorite); }
void SkillManager::Lightning() { Cast(Skill::Lightning); }
void SkillManager::Shield() { Cast(Skill::Shield); }
void SkillManager::SlowDown() { Cast(Skill::SlowDown); }
void SkillManager::Frozen() { Cast(Skill::Frozen); }
void SkillManager::Invincible() { Cast(Skill::Invincible); }
void SkillManager::DoubleTheCommotion() { Cast(Skill::DoubleTheCommotion); }
void SkillManager::Invisible() { Cast(Skill::Invisible); }

void SkillManager::Cast(Skill skill) {
    // The assert vanishes when NDEBUG is defined, so the return keeps a bad index from reaching
    // the array.
    if (SkillIndex(skill) >= skills.size()) {
        assert(false && "cast of no such skill");
        return;
    }
    SkillState& state = State(skill);
    // Ten seconds after a Shield cast, another Shield is refused by isSkill, while a ready
    // Lightning is accepted because the cast phase ended at 3 s.
    if (state.isSkill || isUseSkill) return;
    isUseSkill = true;
    state.isSkill = true;
    // Armed at once, so the tap may already come during the cast phase; the other targeted skills
    // wait for DelayedStep.
    if (skill == Skill::Meteorite) state.armed = true;

    if (GameObject* figure = SpawnAsBuilt(HeroTemplate(skill))) {
        hero = figure;
        if (Animator* a = figure->GetComponentInChildren<Animator>(true)) a->SetBool("isAttack", true);
    }
    Invoke(this, "Delay", kCastPhase, &SkillManager::Delay);
    // These two have no delayed step: one is armed already, the other works through isSkill alone.
    if (skill == Skill::Meteorite || skill == Skill::Invisible) return;
    // The callback holds a Ref because the manager may be gone when it runs.
    Ref<SkillManager> self(this);
    sq = Tweens::NewSequence(gameObject());
    sq.AppendInterval(kStepDelay).AppendCallback([self, skill] {
        if (SkillManager* s = self.get()) s->DelayedStep(skill);
    });
}

void SkillManager::Delay() {
    isUseSkill = false;
    if (GameObject* h = hero.get()) Destroy(h);
    hero.reset();
}

void SkillManager::DelayedStep(Skill skill) {
    // The targeted skills arm here, 2.5 s after their cast; the others show their look.
    if (skill == Skill::Lightning || skill == Skill::Frozen || skill == Skill::Invincible) State(skill).armed = true;
    // Arming comes before this check, so it happens even without a click manager.
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm) return;
    switch (skill) {
        case Skill::Accelerate: SpawnPortals(cm->win, "effect/SpinPortalBlue"); break;
        case Skill::Lightning:
        case Skill::Frozen: ShowChild(cm->lose, "CFX3_Vortex_Air (Blue)", true); break;
        case Skill::Shield: ShowChild(cm->win, "EarthShield", true); break;
        case Skill::SlowDown: SpawnPortals(cm->lose, "effect/SpinPortalGold"); break;
        case Skill::Invincible: ShowChild(AllBuildings(*cm), "CFX3_Vortex_Air (Blue)", true); break;
        case Skill::DoubleTheCommotion: ShowChild(cm->win, "Gold aura", true); break;
        case Skill::Meteorite:
        case Skill::Invisible: break;
    }
}

void SkillManager::Update() {
    if (meteoriteAttack() && Input::GetMouseButtonDown(0)) MeteoriteAttack();
    RefreshCd();
}

void SkillManager::MeteoriteAttack() {
    State(Skill::Meteorite).armed = false;
    RaycastHit h;
    if (!Physics::RaycastFromScreen(Camera::main(), Input::mousePosition(), 5000, 1 << kGroundLayer, h)) return;
    const Vec3 point = h.point;
    GameObject* fall = Instantiate("effect/CFX3_Fireball_A", Vec3(0, 30, 0));
    eff = fall;
    // Without a projectile the impact follows at once instead of after the one-second fall.
    if (!fall) {
        Impact(point);
        return;
    }
    Ref<SkillManager> self(this);
    Tweens::Move(fall, point, 1.f).OnComplete([self, point] {
        if (SkillManager* s = self.get()) s->Impact(point);
    });
}

// Distances are measured at impact, so a troop that walked in during the fall is hit and one that
// left is spared. Troops of all four teams are affected.
void SkillManager::Impact(Vec3 point) {
    Instantiate("effect/M_3D_SmokeBomb_01", point);
    if (ClickManager* cm = ClickManager::_ClickManager.get()) {
        for (Team team : {Team::red, Team::blue, Team::green, Team::yellow}) {
            std::vector<Ref<GameObject>>& list = cm->Troops(team);
            // A snapshot: every troop in the radius goes, neighbours in the same list included.
            for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(list)) {
                GameObject* troop = r.get();
                if (!troop) continue;
                obj = troop;
                distance = glm::distance(troop->transform()->position(), point);
                // A distance of exactly 1.0 is outside; the negated form also skips a NaN
                // distance.
                if (!(distance < kImpactRadius)) continue;
                // Active towers drop the troop before it is destroyed, so it is no candidate for
                // their next choice.
                for (const Ref<GameObject>& p : cm->pagoda)
                    if (GameObject* range = p.get(); range && range->activeInHierarchy())
                        if (Pagoda* tower = range->GetComponent<Pagoda>()) tower->Forget(troop);
                std::erase_if(list, [troop](const Ref<GameObject>& x) { return x == troop; });
                Destroy(troop);
            }
        }
    }
    if (GameObject* fall = eff.get()) Destroy(fall);
    eff.reset();
}

bool SkillManager::Refresh(SkillState& skill) {
    if (!skill.isSkill) return false;
    Image* skillImage = skill.skillImage.get();
    if (skillImage) skillImage->gameObject()->SetActive(true);
    skill.timer += Time::deltaTime();
    const float t = std::clamp(skill.timer / kCooldown, 0.f, 1.f);
    // At 5 s t is 0.25 and fill 0.75. From 20 s on the clamp makes t exactly 1 and fill exactly 0,
    // which the equality test below relies on.
    const float fill = 1.f + (0.f - 1.f) * t;
    if (skillImage) skillImage->fillAmount = fill;
    if (fill != 0) return false;
    // Cast does not reset the timer, so it must be back at 0 before the cleared isSkill allows the
    // next cast.
    skill.timer = 0;
    skill.isSkill = false;
    if (skillImage) skillImage->gameObject()->SetActive(false);
    return true;
}

void SkillManager::RefreshCd() {
    ClickManager* cm = ClickManager::_ClickManager.get();
    for (Skill skill : kSkills) {
        // Refresh stands first so that cooldowns advance even without a click manager; only the
        // looks need one.
        if (!Refresh(State(skill)) || !cm) continue;
        if (skill == Skill::Shield) ShowChild(cm->win, "EarthShield", false);
        if (skill == Skill::DoubleTheCommotion) ShowChild(cm->win, "Gold aura", false);
    }
}

const SkillManager& Skills() {
    // A default-built manager has every flag false, so callers need no null check.
    static const SkillManager off;
    const SkillManager* s = SkillManager::_skillManager.get();
    return s ? *s : off;
}

}  // namespace qv
