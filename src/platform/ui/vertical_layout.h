#pragma once
// Stacks the active children of a rectangle from the top down, in sibling order, and sizes the
// rectangle to hold them; it lays out again only when the order or the set of active children changes.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace qv {

class VerticalLayout : public Component {
public:
    float spacing = 0;
    float padding = 0;

    void LateUpdate() override;
    /// Lays the children out now.
    void Layout();

private:
    std::vector<Ref<GameObject>> laid_;  // the children placed last time, in order
};

}  // namespace qv
