#pragma once
// The battle HUD's object tree: the top bar (pause, quick pause, help, level title, clock, income),
// the start overlay, the quick-pause overlay, the pause menu, settings with the language switch, the
// three help pages, the win and lose panels and the scene-change cover, every label in three
// languages; and the battle camera's zoom. The skill bar and the strength bar are built on their own
// canvas into the same UIManager's fields.
#include <functional>

#include "platform/core/game_object.h"

namespace qv {

class UIManager;

/// Builds the HUD's tree under a new screen canvas, fills `ui`'s fields and binds the buttons to its
/// handlers; `income` reads the battle's income for the HUD. Returns the canvas object.
GameObject* BuildBattleHud(UIManager* ui, std::function<float()> income);

}  // namespace qv
