/*
 * Switches the territory scene between its overview and a close view of one model. A tap found in
 * Update leads to Focus, which takes the camera from its rig, hides the other models and opens the
 * page; Return undoes this and hands the camera back. Both work on the shared UpgradeTerritory and
 * skip its parts when there is none.
 */
#include "shell/camera_movement.h"

#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "progress/territory.h"
#include "sound/audio_manager.h"
#include "shell/camera_move_territory.h"
#include "shell/game_camera.h"
#include "shell/upgrade_territory.h"

namespace qv {
namespace {

void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

Camera* TerritoryCamera() {
    const UpgradeTerritory* u = UpgradeTerritory::_upgradeTerritory.get();
    return u && u->_camera ? u->_camera.get() : Camera::main();
}

}  // namespace

void CameraMovement::Start() {
    // With the default height, a model starting at y 2 moves between 2 and 2.4. Unscaled time
    // keeps it moving while game time is stopped, and without auto-kill the tween stays usable for
    // Pause in Focus and Restart in Return.
    move = Tweens::LocalMoveY(this, transform()->localPosition().y + y, times).SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Yoyo).SetUpdate(UpdateType::Unscaled).SetAutoKill(false);
}

void CameraMovement::Update() {
    if (tap_.Tapped(gameObject(), TerritoryCamera())) Focus();
}

void CameraMovement::Focus() {
    PlaySound("clickMenu");
    UpgradeTerritory* u = UpgradeTerritory::_upgradeTerritory.get();
    // The rig goes first: its LateUpdate would overwrite the size every frame, and disabling it
    // kills the glide that would pull the camera away from `pos`.
    if (Camera* cam = TerritoryCamera()) {
        // The overview's drag and zoom hold still while the camera is on the model.
        if (auto* rig = cam->GetComponent<CameraMoveTerritory>()) rig->enabled(false);
        cam->orthographicSize = kFocusSize;
        cam->transform()->position(pos);
    }
    if (u) {
        SetActive(u->returnBtn, false);
        SetActive(u->fragments, true);
    }
    Transform* t = transform();
    if (t->childCount() > 0) t->GetChild(t->childCount() - 1)->gameObject()->SetActive(false);
    if (u) {
        for (int i : {one, two, three, four})
            if (i >= 0 && i < territory::kKindCount) SetActive(u->build[static_cast<size_t>(i)], false);
        for (const auto& placeholder : u->unclockBuild) SetActive(placeholder, false);
    }
    territory::Kind kind;
    const bool known = territory::KindOfKey(gameObject()->name, kind);
    // The level counts as the highest when the model has three more children than its level: with
    // 8 children, at level 5. An unknown name stops the test before `kind` is read.
    if (known && static_cast<int>(t->childCount()) == territory::ReadLevel(kind) + 3) {
        SetActive(highest, true);
        SetActive(btn, false);
    }
    if (GameObject* holder = btn.get()) SetCostLook(holder->transform(), BuildingShards() >= territory::kUpgradeCost);
    SetActive(page, true);
    move.Pause();
}

void CameraMovement::Return() {
    PlaySound("clickMenu");
    UpgradeTerritory* u = UpgradeTerritory::_upgradeTerritory.get();
    if (Camera* cam = TerritoryCamera()) {
        const GameCamera* g = GameCamera::_gameCamera.get();
        const float size = g ? g->orthographicSize : cam->orthographicSize;
        cam->orthographicSize = size;
        cam->transform()->position(kOverviewPosition);
        if (auto* rig = cam->GetComponent<CameraMoveTerritory>()) {
            // Rest comes before enabling, so the rig's target matches the camera's new place;
            // otherwise it would glide off to its old pan position.
            rig->Rest(kOverviewPosition, size);
            rig->enabled(true);
        }
    }
    if (u) {
        SetActive(u->returnBtn, true);
        SetActive(u->fragments, false);
    }
    Transform* t = transform();
    if (t->childCount() > 0) t->GetChild(t->childCount() - 1)->gameObject()->SetActive(true);
    // Brings back the models and placeholders that Focus hid, following the current unlock state.
    Show();
    SetActive(page, false);
    move.Restart();
}

void CameraMovement::Show() {
    UpgradeTerritory* u = UpgradeTerritory::_upgradeTerritory.get();
    if (!u) return;
    for (const auto& k : territory::Kinds()) {
        const size_t i = static_cast<size_t>(k.kind);
        const bool unlocked = territory::Unlocked(k.kind);
        SetActive(u->build[i], unlocked);
        SetActive(u->unclockBuild[i], !unlocked);
    }
}

}  // namespace qv
