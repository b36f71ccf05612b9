#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace qv {

/// A control that runs its click handlers when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace qv
