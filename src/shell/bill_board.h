#pragma once
// Scenery that always faces the camera: every frame it takes the main camera's rotation.
#include "platform/core/component.h"

namespace qv {

class BillBoard : public Component {
public:
    void Update() override;
};

}  // namespace qv
