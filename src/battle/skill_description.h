#pragma once
// The hero preview's drag area: a press makes the shown hero strike, a sideways drag spins it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace qv {

class Animator;

class SkillDescription : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler {
public:
    /// Degrees-per-second factor of a drag.
    static constexpr float kTurnRate = 50;

    float horizontal = 0;
    /// The last horizontal pointer movement.
    float pos = 0;
    Vec3 oldPos{0};
    Ref<GameObject> player;
    Ref<Animator> animator;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    /// Turns the model about its vertical axis against the pointer's movement.
    void Move(float position);
};

}  // namespace qv
