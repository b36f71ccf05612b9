#pragma once
// The battle's skill bar: one button per hero taken into battle, in fixed slots from the left, the
// lowest skill index first.
#include "platform/core/component.h"

namespace qv {

class UIManager;

/// Collects the buttons of the heroes whose key holds "up" into the HUD's `hero`, then shows one per
/// deployed hero and moves it onto its slot anchor.
void LayOutSkillBar(UIManager& ui);

/// Lays out the bar on the first frame; sits on the HUD object, after the HUD component.
class SkillBar : public Component {
public:
    void Start() override;
};

}  // namespace qv
