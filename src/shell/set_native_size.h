#pragma once
// Gives the picture on its object the natural pixel size of its image on the first frame.
#include "platform/core/component.h"

namespace qv {

class SetNativeSize : public Component {
public:
    void Start() override;
};

}  // namespace qv
