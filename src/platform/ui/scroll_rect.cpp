/*
 * Moves a content rectangle behind a view in answer to drags, the wheel or a normalized position.
 * Each of these proposes an anchored position to SetContentPosition, which clamps it, applies it
 * and notifies listeners. A drag needs OnBeginDrag to record its starting points before OnDrag has
 * any effect. Rectangles are compared in the view's local units.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
// The content's rectangle in the view's local units.
bool ContentInView(const RectTransform* content, const RectTransform* view, Rect& out) {
    if (!content || !view) return false;
    Vec3 w[4];
    content->GetWorldCorners(w);
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& c : w) {
        Vec2 p(view->transform()->InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

Vec2 ScrollRect::Clamp(Vec2 p) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    Rect cr;
    if (!ContentInView(c, v, cr)) return p;
    const Rect vr = v->rect();
    // Offsets (in view units) that keep the view covered, or the content inside a larger view.
    Vec2 now = c->anchoredPosition();
    Vec2 want = p - now;
    Vec2 scale(glm::length(Vec3(c->transform()->localToWorld()[0])),
               glm::length(Vec3(c->transform()->localToWorld()[1])));
    Vec2 viewScale(glm::length(Vec3(v->transform()->localToWorld()[0])),
                   glm::length(Vec3(v->transform()->localToWorld()[1])));
    Vec2 parentToView = scale / glm::max(viewScale, Vec2(1e-6f));
    for (int a = 0; a < 2; ++a) {
        float lo = vr.min()[a] - cr.min()[a], hi = vr.max()[a] - cr.max()[a];
        float d = want[a] * parentToView[a];
        // The bounds swap with the sizes, hence the min and max. In a view 0..100, content at
        // -50..250 gives lo 50 and hi -150, so it may move by -150..50; content at 20..60 gives
        // -20..40.
        d = std::clamp(d, std::min(lo, hi), std::max(lo, hi));
        want[a] = parentToView[a] != 0 ? d / parentToView[a] : 0;
    }
    return now + want;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 clamped = Clamp(p);
    // A move fully absorbed by the clamp ends here, so listeners hear only of real changes. They
    // get the normalized position, read after the move.
    if (clamped == c->anchoredPosition()) return;
    c->anchoredPosition(clamped);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cr;
    RectTransform* v = View();
    if (!ContentInView(content.get(), v, cr)) return Vec2(0);
    const Rect vr = v->rect();
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        float room = cr.size()[a] - vr.size()[a];
        // In a view 0..100, content at -50..250 has 200 of room and yields 50 / 200 = 0.25.
        out[a] = room > 0 ? std::clamp((vr.min()[a] - cr.min()[a]) / room, 0.f, 1.f) : 0.f;
    }
    return out;
}

void ScrollRect::normalizedPosition(Vec2 n) {
    Rect cr;
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!ContentInView(c, v, cr)) return;
    const Rect vr = v->rect();
    Vec2 now = c->anchoredPosition(), target = now;
    for (int a = 0; a < 2; ++a) {
        float room = cr.size()[a] - vr.size()[a];
        if (room <= 0) continue;
        float wantMin = vr.min()[a] - std::clamp(n[a], 0.f, 1.f) * room;
        target[a] = now[a] + (wantMin - cr.min()[a]);
    }
    SetContentPosition(target);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 local;
    // From the press point, so the content keeps up with the finger past the drag threshold.
    if (!c || !ScreenPointToLocalPointInRectangle(View(), e.pressPosition, local)) return;
    pointerStart_ = local;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 local;
    if (!dragging_ || !c || !ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
    // Measured from the start of the drag rather than added up per frame, so overshoot is not
    // lost: pulled 80 where 50 is allowed, the content stays at 50 until the pointer comes back
    // below 50.
    Vec2 p = contentStart_ + (local - pointerStart_);
    Vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 d = e.scrollDelta;
    d.y = -d.y;
    // In a horizontal-only view the stronger vertical wheel drives x. This has to precede the
    // zeroing of d.y and uses its flipped sign: one notch of +1 at sensitivity 40 moves x by -40.
    if (horizontal && !vertical && std::abs(d.x) < std::abs(d.y)) d.x = d.y;
    if (!vertical) d.y = 0;
    if (!horizontal) d.x = 0;
    SetContentPosition(c->anchoredPosition() + d * scrollSensitivity);
}

}  // namespace qv
