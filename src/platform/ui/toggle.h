#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace qv {

/// An on/off control: a click flips it; its check mark graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    /// Shown while on (its alphaFactor follows isOn).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Sets the state; a change calls onValueChanged.
    void isOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

}  // namespace qv
