/*
 * Combines the enabled fade groups from an object up to its root into one state.
 */
#include "platform/ui/fade_group.h"

namespace qv {

FadeState InheritedFade(const GameObject* obj) {
    FadeState s;
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<FadeGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after all groups on this object, so those beside the stopping one still count.
        if (stop) break;
    }
    return s;
}

}  // namespace qv
