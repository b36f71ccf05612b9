#pragma once
// The pop-up windows of the battle HUD, built on the dimmer by battle_hud.cpp.
#include "platform/core/game_object.h"

namespace qv {
class UIManager;
}

namespace qv::hud {

void BuildMenu(Transform* dimmer, UIManager* ui);
void BuildSettings(Transform* dimmer, UIManager* ui);
void BuildHelp(Transform* dimmer, UIManager* ui);
void BuildWin(Transform* dimmer, UIManager* ui);
void BuildLose(Transform* dimmer, UIManager* ui);

/// A window on the dimmer: hidden, and where its open animation starts (slid away up, or shrunk).
GameObject* Window(Transform* dimmer, const char* name, Vec2 size, bool slides);
/// A window's title.
void Title(GameObject* window, const struct Words& words, Color color);
/// The window's close cross in its top right corner.
class Button* CloseCross(GameObject* window);

}  // namespace qv::hud
