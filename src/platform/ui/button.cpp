/*
 * Runs the click handlers only while the control is interactable.
 */
#include "platform/ui/button.h"

namespace qv {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace qv
