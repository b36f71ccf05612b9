#pragma once
// A scroll view: dragging moves its content within the viewport, clamped to the content's edges.
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace qv {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    /// The visible window; its own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 40;
    /// Content position whenever it moves.
    UiEvent<Vec2> onValueChanged;

    /// 0..1 along each axis (0 left / bottom); 0 when the content fits.
    Vec2 normalizedPosition() const;
    void normalizedPosition(Vec2 p);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    void SetContentPosition(Vec2 p);
    Vec2 Clamp(Vec2 p) const;
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    bool dragging_ = false;
};

}  // namespace qv
