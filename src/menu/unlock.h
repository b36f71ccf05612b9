#pragma once
// A lock on the ladder that opens once level 21 is won: it hides its object's second child.
#include "platform/core/component.h"

namespace qv {

class Unlock : public Component {
public:
    void Start() override;
};

}  // namespace qv
