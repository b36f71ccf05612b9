/*
 * Flips a state on click and shows it through a graphic's alpha factor.
 */
#include "platform/ui/toggle.h"

namespace qv {

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::isOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // State and graphic are settled before listeners run, so they see the new value.
    UpdateGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->alphaFactor = isOn_ ? 1.f : 0.f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    isOn(!isOn_);
}

}  // namespace qv
