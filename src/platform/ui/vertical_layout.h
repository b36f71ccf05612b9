#pragma once
// Stacks the active children of a rectangle from the top down, in sibling order, and sizes the
// rectangle to hold them; it lays out again only when the order or the set of active children changes.
#include <vector>

#include "platform/core/component.h"

namespace qv {

class Transform;

class VerticalLayout : public Component {
public:
    float spacing = 0;
    float padding = 0;

    void LateUpdate() override;
    /// Lays the children out now.
    void Layout();

private:
    std::vector<const Transform*> laid_;
};

}  // namespace qv
