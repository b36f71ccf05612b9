/*
 * Gives the object the main camera's world rotation, and skips the write while nothing that fed
 * the last turn has changed.
 */
#include "shell/bill_board.h"

#include <cstring>

#include "platform/render/camera.h"

namespace qv {

void BillBoard::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = transform();
    const Transform* view = cam->transform();
    const Transform* parent = t->parent();
    const Handle parentHandle = parent ? parent->gameObject()->handle() : Handle{};
    // The bytes are compared, so even the smallest outside change to the board's rotation causes a
    // new turn.
    if (turned_ && cam->handle() == camera_ && view->axesVersion() == cameraAxes_ && parentHandle == parent_ &&
        (!parent || parent->axesVersion() == parentAxes_) &&
        std::memcmp(&t->localRotation(), &rotation_, sizeof rotation_) == 0)
        return;
    t->rotation(view->rotation());
    turned_ = true;
    camera_ = cam->handle();
    cameraAxes_ = view->axesVersion();
    parent_ = parentHandle;
    parentAxes_ = parent ? parent->axesVersion() : 0;
    // Read back after the turn, because the next frame compares the local rotation, not the world
    // one.
    rotation_ = t->localRotation();
}

}  // namespace qv
