/*
 * Keeps a control's pressed state from pointer events and derives its tint on request, with
 * disabled taking precedence over pressed.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/event_system.h"
#include "platform/ui/fade_group.h"

namespace qv {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && InheritedFade(gameObject()).interactable;
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

// Without this, a control disabled while held would still count as pressed when enabled again.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    EventSystem::SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace qv
