/*
 * Stacks active children downwards, comparing them each LateUpdate with the list the last Layout
 * recorded.
 */
#include "platform/ui/vertical_layout.h"

#include "platform/ui/rect_transform.h"

namespace qv {

void VerticalLayout::LateUpdate() {
    size_t n = 0;
    bool same = true;
    for (const Transform* c : transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        same = same && n < laid_.size() && laid_[n] == c->gameObject();
        ++n;
    }
    // The count catches children lost from the end: after A, B, C, the remaining A, B match
    // throughout, yet 2 != 3.
    if (!same || n != laid_.size()) Layout();
}

void VerticalLayout::Layout() {
    laid_.clear();
    float y = padding;
    for (Transform* c : transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        laid_.emplace_back(c->gameObject());
        auto* r = c->gameObject()->GetComponent<RectTransform>();
        if (!r) continue;
        r->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
        r->pivot(Vec2(0.5f, 1));
        r->anchoredPosition(Vec2(0, -y));
        y += r->sizeDelta().y + spacing;
    }
    if (auto* self = GetComponent<RectTransform>()) {
        // Padding 10, spacing 5 and heights 20 and 30 take y through 10, 35, 70; the height is 70
        // - 5 + 10 = 75.
        const float height = laid_.empty() ? 2 * padding : y - spacing + padding;
        self->sizeDelta(Vec2(self->sizeDelta().x, height));
    }
}

}  // namespace qv
