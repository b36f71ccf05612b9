#pragma once
// The rectangle of an interface element, laid out against its parent's rectangle.
//
// The element's position lives in its Transform (localPosition is the pivot relative to the parent's
// pivot), so move, scale and rotate tweens work on interface elements as on any object. Under a
// screen-space canvas world units are screen pixels. anchoredPosition is the pivot's offset from the
// anchor point and is kept when the parent's size changes (a new screen size).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

/// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vec2 a);
    /// Both anchors at once (stretching when they differ).
    void SetAnchors(Vec2 min, Vec2 max);
    /// The point the element turns and scales about, 0..1 within its rectangle.
    Vec2 pivot() const { return pivot_; }
    void pivot(Vec2 p);
    /// Size minus the anchors' span (the size itself when both anchors meet).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vec2 s);
    /// The pivot's offset from the anchor reference point, in parent units.
    Vec2 anchoredPosition();
    void anchoredPosition(Vec2 p);
    /// Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in own local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    /// Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    /// Axis-aligned bounds in screen pixels (through the element's canvas); empty off-canvas. The
    /// element and the rectangles above it are laid out first, as the next layout pass would place
    /// them: a read between two passes (a script, a headless run that draws nothing) sees the screen.
    Rect screenRect();

    /// Keeps anchoredPosition across parent resizes (the layout pass calls it).
    void Sync();
    /// The same, and the rectangle, given the parent's rectangle (the layout pass walks top down).
    void SyncIn(const Rect& parentRect);
    Rect RectIn(const Rect& parentRect) const;

    static constexpr bool kPartOfLayout = true;

private:
    Vec2 AnchorReference(const Rect& parentRect) const;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 cachedRef_{0};
    Handle cachedParent_{};
    bool cached_ = false;
};

/// The rectangle of the parent element (a canvas or a rect transform); empty if none.
Rect ParentRect(const Transform* t);
/// Maps an element's local units to screen pixels through its canvas; false off-canvas (or a
/// world-space canvas with no camera in front).
bool ElementToScreen(const Transform* t, Mat4& out);
/// A screen point (pixels, origin bottom left) in a rectangle's local units; false off-canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, Vec2& localPoint);

}  // namespace qv
