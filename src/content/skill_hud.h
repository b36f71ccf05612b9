#pragma once
// The battle HUD's skill bar and strength bar: nine skill buttons (hidden until the bar is laid out)
// with their cooldown overlays, three slots along the bottom, and the four strength segments along
// the top.
#include <array>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace qv {
class ProgressBar;
class UIManager;
class SkillManager;
}  // namespace qv

namespace qv::content {

struct SkillHud {
    GameObject* root = nullptr;
    /// The strength bar's segments, red, yellow, green and blue; the battle's registry draws them.
    std::array<ProgressBar*, 4> segments{};
    /// What lies along the screen's edges (the strength bar, the skill buttons), for the camera's framing.
    std::vector<Ref<RectTransform>> edge;
};

/// Builds both bars on their own screen canvas, fills the HUD's and the skill manager's fields, binds
/// the buttons to the casts and adds the bar's layout to the HUD object.
SkillHud BuildSkillHud(UIManager* ui, SkillManager* skills);

}  // namespace qv::content
