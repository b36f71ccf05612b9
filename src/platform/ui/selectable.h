#pragma once
// Base of the controls that take presses (button, toggle).
#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace qv {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// A non-interactable control ignores clicks but still takes the pointer.
    bool interactable = true;
    /// The graphic tinted by the control's state; defaults to the graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    /// interactable, enabled, active, and no fade group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    /// The tint the renderer multiplies into the target graphic's colour.
    Color CurrentTint() const;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    bool pressed_ = false;
};

}  // namespace qv
