#include "battle/click_manager.h"

#include <algorithm>
#include <cstdlib>

#include "battle/ai_manager.h"
#include "battle/click_architecture.h"
#include "battle/pointer.h"
#include "battle/route.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "progress/data_manager.h"
#include "scenes/level_name.h"
#include "shell/audio_manager.h"
#include "shell/ui_manager.h"

namespace qv {

Ref<ClickManager> ClickManager::_ClickManager;

namespace {
void Erase(std::vector<Ref<GameObject>>& list, const GameObject* obj) {
    auto it = std::find_if(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r == obj; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ClickManager::Awake() { _ClickManager = this; }

void ClickManager::OnDestroy() {
    if (_ClickManager.get() == this) _ClickManager.reset();
}

void ClickManager::Start() {
    if (DataManager* d = DataManager::_dataManager.get()) d->ResetBattleCounters();
    if (!build) return;
    for (Transform* child : build->transform()->children()) {
        GameObject* b = child->gameObject();
        if (b->layer != kRedLayer && b->layer != kNeutralLayer) lose.emplace_back(b);
        if (b->layer == kRedLayer) win.emplace_back(b);
    }
}

void ClickManager::Update() { ClickAttack(); }

std::vector<Ref<GameObject>>* ClickManager::TeamList(const std::string& colour) {
    if (colour == "red") return &redList;
    if (colour == "yellow") return &yellowList;
    if (colour == "green") return &greenList;
    if (colour == "blue") return &blueList;
    return nullptr;
}

void ClickManager::AddList(int layer, GameObject* role) {
    if (auto* list = TeamList(TeamName(layer)); list && role) list->emplace_back(role);
}

void ClickManager::RemoveList(const std::string& tagName, GameObject* role) {
    if (auto* list = TeamList(tagName)) Erase(*list, role);
}

void ClickManager::WinOrLose() {
    UIManager* ui = UIManager::uiManager.get();
    if (lose.empty() && greenList.empty() && yellowList.empty() && blueList.empty()) {
        if (ui) ui->isWin = true;
        IsWin();
    } else if (win.empty() && redList.empty()) {
        if (ui) ui->isLose = true;
        IsLose();
    }
}

void ClickManager::IsWin() {
    if (AudioManager* a = AudioManager::_instance.get()) {
        a->PlayMusic("flawless_victory");
        if (AudioSource* m = a->MusicPlayer.get()) m->loop(false);
    }
    if (UIManager* ui = UIManager::uiManager.get()) ui->Win();
}

void ClickManager::IsLose() {
    if (AudioManager* a = AudioManager::_instance.get()) {
        a->PlayMusic("defeat");
        if (AudioSource* m = a->MusicPlayer.get()) m->loop(false);
    }
    if (UIManager* ui = UIManager::uiManager.get()) ui->Lose();
}

void ClickManager::ClickAttack() {
    UIManager* ui = UIManager::uiManager.get();
    if (!ui || (!ui->isWin && !ui->isLose)) WinOrLose();

    const PointerState p = ReadPointer();
    if (!p.held) return;
    Camera* cam = Camera::main();
    RaycastHit h;
    if (!cam || !Physics::RaycastFromScreen(cam, p.position, 5000, kBuildingMask, h, &ray)) return;
    hit = h;
    GameObject* tapped = Tapped();
    if (!tapped) return;

    SkillManager* skills = SkillManager::_skillManager.get();
    if (skills && skills->invincibleAttack) {
        std::vector<Ref<GameObject>> all;
        if (build)
            for (Transform* child : build->transform()->children()) all.emplace_back(child->gameObject());
        HideTargetMarkers(all);
        Invincible();
        return;
    }
    if (skills && (skills->frozenAttack || skills->lightningAttack)) {
        if (tapped->layer == kRedLayer || tapped->layer == kNeutralLayer) return;
        HideTargetMarkers(lose);
        if (skills->frozenAttack) Frozen();
        else Light();
        return;
    }
    DataManager* data = DataManager::_dataManager.get();
    if (data && data->IsPointerOverUIObject()) return;

    if (tapped->layer != kRedLayer) {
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
    hitName = target->name;
    const auto sources = generationLocationOld;
    for (const auto& [source, pos] : sources) {
        generationLocationOld.clear();
        GameObject* src = source.get();
        ClickArchitecture* ca = src ? src->GetComponent<ClickArchitecture>() : nullptr;
        if (!ca) continue;
        const double n = HalfGarrison(ca->num);
        numbers = n;
        ca->num -= n;
        if (AudioManager* a = AudioManager::_instance.get()) {
            a->PlaySound(ca->initialClip);
            a->PlaySound(ca->mobileClip);
        }
        StartCoroutine(this, Generate(pos, n, source, src->layer));
    }
}

void ClickManager::SpawnTroop(const std::string& path, Vec3 pos, GameObject* role, int layerName) {
    GameObject* troop = Instantiate(path, pos, QuatIdentity(), role->transform());
    if (!troop) return;
    character = troop;
    AddList(layerName, troop);
    Route(role, pos);
}

Routine ClickManager::Generate(Vec3 pos, double num, Ref<GameObject> role, int layerName) {
    const std::string c = TeamName(layerName);
    if (GameObject* r = role.get()) SpawnTroop("Role/" + c + "/leader-" + c, pos, r, layerName);
    co_await WaitForSeconds(timer);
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
            if (b->tag == "pagoda") ca->num *= 0.5;
            else ca->num = 0;
        }
        Instantiate("effect/fx_magic_lightning_falling_blue", b->transform()->position() + Vec3(0, 0.1f, 0),
                    QuatIdentity(), b->transform());
    }
    if (SkillManager* s = SkillManager::_skillManager.get()) s->lightningAttack = false;
}

void ClickManager::Frozen() {
    if (GameObject* b = Tapped()) {
        if (AIManager* ai = b->GetComponent<AIManager>()) ai->isFrozen = true;
        if (ClickArchitecture* ca = b->GetComponent<ClickArchitecture>()) ca->isFrozen = true;
    }
    if (SkillManager* s = SkillManager::_skillManager.get()) s->frozenAttack = false;
}

void ClickManager::Invincible() {
    if (GameObject* b = Tapped())
        if (ClickArchitecture* ca = b->GetComponent<ClickArchitecture>()) ca->isInvincible = true;
    if (SkillManager* s = SkillManager::_skillManager.get()) s->invincibleAttack = false;
}

}  // namespace qv
