#pragma once
// Alpha, interactivity and pointer blocking for a whole subtree.
#include "platform/core/component.h"
#include "platform/core/layout_field.h"

namespace qv {

class FadeGroup : public Component {
public:
    /// Multiplies the alpha of every graphic below (nested groups multiply).
    float alpha = 1;
    /// False makes every control below non-interactable.
    bool interactable = true;
    /// False lets the pointer pass through every graphic below.
    LayoutField<bool> blocksRaycasts = true;
    /// Starts afresh instead of inheriting the groups above.
    LayoutField<bool> ignoreParentGroups = false;

    static constexpr bool kPartOfLayout = true;
};

/// The combined effect of the fade groups on an object and its ancestors.
struct FadeState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
FadeState InheritedFade(const GameObject* obj);

}  // namespace qv
