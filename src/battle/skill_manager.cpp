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

std::shared_ptr<Prefab> HeroTemplate(int index) {
    DataManager* d = DataManager::_dataManager.get();
    if (d && index < static_cast<int>(d->gameHero.size()) && d->gameHero[static_cast<size_t>(index)])
        return d->gameHero[static_cast<size_t>(index)];
    return Resources::Load<Prefab>("gameHero/" + std::to_string(index));
}

}  // namespace

Ref<SkillManager> SkillManager::_skillManager;

void SkillManager::Awake() { _skillManager = this; }

void SkillManager::OnDestroy() {
    if (_skillManager.get() == this) _skillManager.reset();
}

bool& SkillManager::StateFlag(int index) {
    bool* flags[9] = {&isAccelerate, &isMeteorite,  &isLightning,          &isShield,   &isSlowDown,
                      &isFrozen,     &isInvincible, &isDoubleTheCommotion, &isInvisible};
    return *flags[std::clamp(index, 0, 8)];
}

float& SkillManager::Timer(int index) {
    float* timers[9] = {&accelerateTimes, &meteoriteTimes,  &lightningTimes,          &shieldTimes,   &slowDownTimes,
                        &frozenTimes,     &invincibleTimes, &doubleTheCommotionTimes, &invisibleTimes};
    return *timers[std::clamp(index, 0, 8)];
}

Ref<Image>& SkillManager::Overlay(int index) {
    Ref<Image>* images[9] = {&accelerate, &meteorite,  &lightning,          &shield,   &slowDown,
                             &frozen,     &invincible, &doubleTheCommotion, &invisible};
    return *images[std::clamp(index, 0, 8)];
}

void SkillManager::Accelerate() { Cast(0); }
void SkillManager::Meteorite() { Cast(1); }
void SkillManager::Lightning() { Cast(2); }
void SkillManager::Shield() { Cast(3); }
void SkillManager::SlowDown() { Cast(4); }
void SkillManager::Frozen() { Cast(5); }
void SkillManager::Invincible() { Cast(6); }
void SkillManager::DoubleTheCommotion() { Cast(7); }
void SkillManager::Invisible() { Cast(8); }

void SkillManager::Cast(int index) {
    if (index < 0 || index > 8) return;
    bool& flag = StateFlag(index);
    if (flag || isUseSkill) return;
    isUseSkill = true;
    flag = true;
    if (index == 1) meteoriteAttack = true;

    if (GameObject* figure = SpawnAsBuilt(HeroTemplate(index))) {
        hero = figure;
        if (Animator* a = figure->GetComponentInChildren<Animator>(true)) a->SetBool("isAttack", true);
    }
    Invoke(this, "Delay", kCastPhase, &SkillManager::Delay);
    if (index == 1 || index == 8) return;
    Ref<SkillManager> self(this);
    sq = Tweens::NewSequence(gameObject());
    sq.AppendInterval(kStepDelay).AppendCallback([self, index] {
        if (SkillManager* s = self.get()) s->DelayedStep(index);
    });
}

void SkillManager::Delay() {
    isUseSkill = false;
    if (GameObject* h = hero.get()) Destroy(h);
    hero.reset();
}

void SkillManager::DelayedStep(int index) {
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm) {
        if (index == 2) lightningAttack = true;
        if (index == 5) frozenAttack = true;
        if (index == 6) invincibleAttack = true;
        return;
    }
    switch (index) {
        case 0: SpawnPortals(cm->win, "effect/SpinPortalBlue"); break;
        case 2:
            lightningAttack = true;
            ShowChild(cm->lose, "CFX3_Vortex_Air (Blue)", true);
            break;
        case 3: ShowChild(cm->win, "EarthShield", true); break;
        case 4: SpawnPortals(cm->lose, "effect/SpinPortalGold"); break;
        case 5:
            frozenAttack = true;
            ShowChild(cm->lose, "CFX3_Vortex_Air (Blue)", true);
            break;
        case 6:
            invincibleAttack = true;
            ShowChild(AllBuildings(*cm), "CFX3_Vortex_Air (Blue)", true);
            break;
        case 7: ShowChild(cm->win, "Gold aura", true); break;
        default: break;
    }
}

void SkillManager::Update() {
    if (meteoriteAttack && Input::GetMouseButtonDown(0)) MeteoriteAttack();
    RefreshCd();
}

void SkillManager::MeteoriteAttack() {
    meteoriteAttack = false;
    RaycastHit h;
    if (!Physics::RaycastFromScreen(Camera::main(), Input::mousePosition(), 5000, 1 << kGroundLayer, h)) return;
    const Vec3 point = h.point;
    GameObject* fall = Instantiate("effect/CFX3_Fireball_A", Vec3(0, 30, 0));
    eff = fall;
    if (!fall) {
        Impact(point);
        return;
    }
    Ref<SkillManager> self(this);
    Tweens::Move(fall, point, 1.f).OnComplete([self, point] {
        if (SkillManager* s = self.get()) s->Impact(point);
    });
}

void SkillManager::Impact(Vec3 point) {
    Instantiate("effect/M_3D_SmokeBomb_01", point);
    if (ClickManager* cm = ClickManager::_ClickManager.get()) {
        for (auto* list : {&cm->redList, &cm->blueList, &cm->greenList, &cm->yellowList}) {
            // A snapshot: every troop in the radius goes, neighbours in the same list included.
            for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(*list)) {
                GameObject* troop = r.get();
                if (!troop) continue;
                obj = troop;
                distance = glm::distance(troop->transform()->position(), point);
                if (!(distance < kImpactRadius)) continue;
                for (const Ref<GameObject>& p : cm->pagoda)
                    if (GameObject* range = p.get(); range && range->activeInHierarchy())
                        if (Pagoda* tower = range->GetComponent<Pagoda>()) tower->Forget(troop);
                std::erase_if(*list, [troop](const Ref<GameObject>& x) { return x == troop; });
                Destroy(troop);
            }
        }
    }
    if (GameObject* fall = eff.get()) Destroy(fall);
    eff.reset();
}

bool SkillManager::Refresh(bool& isSkill, float& timer, Image* skillImage) {
    if (!isSkill) return false;
    if (skillImage) skillImage->gameObject()->SetActive(true);
    timer += Time::deltaTime();
    const float t = std::clamp(timer / kCooldown, 0.f, 1.f);
    const float fill = 1.f + (0.f - 1.f) * t;
    if (skillImage) skillImage->fillAmount = fill;
    if (fill != 0) return false;
    timer = 0;
    isSkill = false;
    if (skillImage) skillImage->gameObject()->SetActive(false);
    return true;
}

void SkillManager::RefreshCd() {
    ClickManager* cm = ClickManager::_ClickManager.get();
    for (int i = 0; i < 9; ++i) {
        if (!Refresh(StateFlag(i), Timer(i), Overlay(i).get()) || !cm) continue;
        if (i == 3) ShowChild(cm->win, "EarthShield", false);
        if (i == 7) ShowChild(cm->win, "Gold aura", false);
    }
}

const SkillManager& Skills() {
    static const SkillManager off;
    const SkillManager* s = SkillManager::_skillManager.get();
    return s ? *s : off;
}

}  // namespace qv
