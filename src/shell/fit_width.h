#pragma once
// Stretches a row laid out for a fixed length to its parent's width: the object is scaled sideways
// (its children with it) whenever the parent's width changes, as on a narrower screen.
#include "platform/core/component.h"

namespace qv {

class FitWidth : public Component {
public:
    /// The length the row's children are laid out for.
    float length = 1;
    /// Units of the parent's width left free at each end.
    float inset = 0;

    void Start() override { Refit(); }
    void LateUpdate() override { Refit(); }
    /// Scales the object to the parent's width now.
    void Refit();
};

}  // namespace qv
