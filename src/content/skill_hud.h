#pragma once
// The battle HUD's skill bar and strength bar: nine skill buttons (hidden until the bar is laid out)
// with their cooldown overlays, three slots along the bottom, and the four strength segments along
// the top.
#include "platform/core/game_object.h"

namespace qv {
class UIManager;
class SkillManager;
}  // namespace qv

namespace qv::content {

/// Builds both bars on their own screen canvas, fills the HUD's and the skill manager's fields, binds
/// the buttons to the casts and adds the bar's layout to the HUD object.
GameObject* BuildSkillHud(UIManager* ui, SkillManager* skills);

}  // namespace qv::content
