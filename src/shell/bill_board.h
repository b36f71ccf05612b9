#pragma once
// Scenery that always faces the camera: every frame it takes the main camera's rotation.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

class BillBoard : public Component {
public:
    void Update() override;

private:
    // What the last turn was worked out from: while the camera and the board's parent keep their axes
    // and the board its rotation, the same turn would come out again.
    bool turned_ = false;
    Handle camera_{};
    uint32_t cameraAxes_ = 0;
    Handle parent_{};
    uint32_t parentAxes_ = 0;
    Quat rotation_ = QuatIdentity();
};

}  // namespace qv
