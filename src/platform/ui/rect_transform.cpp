/*
 * Works out an element's rectangle from its parent's rectangle, its anchors, pivot and size delta,
 * and holds its offset from the anchors when the parent is resized. The Transform stores the
 * position, while sizes are computed on demand by climbing the parents. The last reference point
 * is cached, and Sync shifts the Transform by however far that point has moved since. Screen
 * mappings go through the outermost enabled canvas.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/canvas.h"

namespace qv {

Rect ParentRect(const Transform* t) {
    const Transform* p = t ? t->parent() : nullptr;
    if (!p) return {};
    // A parent without a RectTransform counts as an empty rectangle: the child's anchors fall on
    // the origin and its size is sizeDelta alone.
    if (auto* rt = p->gameObject()->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    // A parent from x -100 to 100 with anchors 0 and 0.5 gives aMin -100 and aMax 0; a pivot of
    // 0.5 then puts the reference at -50.
    Vec2 aMin = pr.min() + pr.size() * anchorMin_, aMax = pr.min() + pr.size() * anchorMax_;
    return aMin + (aMax - aMin) * pivot_;
}

void RectTransform::Sync() { SyncIn(ParentRect(transform())); }

void RectTransform::SyncIn(const Rect& parentRect) {
    const Transform* p = transform()->parent();
    Handle ph = p ? p->gameObject()->handle() : Handle{};
    Vec2 ref = AnchorReference(parentRect);
    // On the first call or under a new parent only the reference is taken, as a shift between two
    // parents' references would be meaningless. Otherwise a reference moving from 50 to 80 moves
    // the element by 30.
    if (cached_ && cachedParent_ == ph && ref != cachedRef_) {
        Vec3 lp = transform()->localPosition();
        transform()->localPosition(Vec3(Vec2(lp) + ref - cachedRef_, lp.z));
    }
    cachedRef_ = ref;
    cachedParent_ = ph;
    cached_ = true;
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return Vec2(transform()->localPosition()) - cachedRef_;
}

void RectTransform::anchoredPosition(Vec2 p) {
    Sync();
    transform()->localPosition(Vec3(cachedRef_ + p, transform()->localPosition().z));
}

void RectTransform::sizeDelta(Vec2 s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    gameObject()->LayoutTouched();
}

void RectTransform::anchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::anchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, because the offset is relative to the old reference point;
    // writing it back last restores it against the new one.
    Vec2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    gameObject()->LayoutTouched();
    anchoredPosition(ap);
}

void RectTransform::pivot(Vec2 p) {
    Vec2 ap = anchoredPosition();
    pivot_ = p;
    gameObject()->LayoutTouched();
    anchoredPosition(ap);
}

void RectTransform::Stretch() {
    SetAnchors(Vec2(0), Vec2(1));
    pivot(Vec2(0.5f));
    sizeDelta(Vec2(0));
    anchoredPosition(Vec2(0));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Rect pr = ParentRect(transform());
    Vec2 s = sizeDelta_;
    // Solves size() for the delta: asking for 80 in a parent 200 wide with anchors 0 and 0.5
    // stores 80 - 100 = -20.
    s[axis] = size - pr.size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    sizeDelta(s);
}

Vec2 RectTransform::size() const {
    return ParentRect(transform()).size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const { return RectIn(ParentRect(transform())); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 s = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint(Vec3(r.x, r.y, 0));
    out[1] = t->TransformPoint(Vec3(r.x, r.y + r.height, 0));
    out[2] = t->TransformPoint(Vec3(r.x + r.width, r.y + r.height, 0));
    out[3] = t->TransformPoint(Vec3(r.x + r.width, r.y, 0));
}

Rect RectTransform::screenRect() {
    // The layout pass's work for this element alone: its canvas fitted to the screen, then every
    // rectangle from the canvas down to it kept at its anchors.
    std::vector<RectTransform*> chain;  // from this element up to its outermost canvas
    Canvas* root = nullptr;
    size_t below = 0;
    for (Transform* a = transform(); a; a = a->parent()) {
        if (auto* rt = a->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
        if (auto* c = a->gameObject()->GetComponent<Canvas>(); c && c->enabled()) {
            root = c;
            // Overwritten at each enabled canvas, so it ends at the outermost one; rectangles
            // above that canvas are not synced.
            below = chain.size();
        }
    }
    if (!root) return {};
    root->Refresh();
    for (size_t i = below; i-- > 0;) chain[i]->Sync();
    Mat4 m;
    if (!ElementToScreen(transform(), m)) return {};
    Rect r = rect();
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 c : {r.min(), Vec2(r.x, r.y + r.height), r.max(), Vec2(r.x + r.width, r.y)}) {
        Vec2 s(m * Vec4(c, 0, 1));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool ElementToScreen(const Transform* t, Mat4& out) {
    if (!t) return false;
    const Canvas* root = nullptr;
    for (const Transform* a = t; a; a = a->parent())
        if (auto* c = a->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    if (!root) return false;
    Mat4 c;
    if (!root->CanvasToScreen(c)) return false;
    out = c * root->transform()->worldToLocal() * t->localToWorld();
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 p, Vec2& local) {
    Mat4 m;
    if (!rect || !ElementToScreen(rect->transform(), m)) return false;
    // The element's plane: screen = A * local + t, with A the 2x2 part of the mapping.
    glm::mat2 a{Vec2(m[0]), Vec2(m[1])};
    float det = glm::determinant(a);
    // With a zero scale or an element seen edge-on the mapping has no inverse, and local is left
    // unchanged.
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (p - Vec2(m[3]));
    return true;
}

}  // namespace qv
