#pragma once
// The hub's scene, screen by screen and pop-up by pop-up: each builder makes its part of the scene
// and wires it into the hub's fields under the names the hub reads (`achievementSr`, `sign`, ...).
// The rows of the lists and the contents of the shop and the barracks drop into the places made here.
#include <string>

#include "content/menu_widgets.h"
#include "menu/main_manager.h"
#include "platform/ui/scroll_rect.h"
#include "shell/hud_look.h"

namespace qv::content {

/// Colours of the hub.
inline const Color kMenuInk = Color::Hex(0x4a2508);
inline const Color kMenuCream = Color::Hex(0xfff1c9);

/// Skill i's sign, by skill index: accelerate, meteorite, lightning, shield, slow-down, freeze,
/// invincibility, double growth, invisibility.
inline constexpr const char* kSkillIcons[9] = {
    "\xF0\x9F\x92\xA8", "\xE2\x98\x84\xEF\xB8\x8F", "\xE2\x9A\xA1", "\xF0\x9F\x9B\xA1\xEF\xB8\x8F", "\xF0\x9F\x90\x8C",
    "\xE2\x9D\x84\xEF\xB8\x8F", "\xE2\x9C\xA8", "\xF0\x9F\x8C\xB1", "\xF0\x9F\x91\xBB",
};

/// A pop-up: a full-screen dimmer (transparent, hidden) holding a window at scale 0 with a title
/// ribbon and a close button (the caller attaches its handler).
struct PopUpFrame {
    Image* dimmer = nullptr;
    GameObject* window = nullptr;
    Button* close = nullptr;
};
PopUpFrame MakePopUp(Transform* canvas, const std::string& dimmerName, const std::string& windowName, Vec2 size,
                     const hud::Words& title, const char* icon);

/// A vertical list of rows in a window: a masked view and its content, which grows with its rows.
ScrollRect* MakeList(Transform* parent, const std::string& name, Vec2 size, Vec2 pos);

/// A label in three languages (or, with null words, a text made by code that follows the reading
/// direction).
Text* WordsLabel(Transform* parent, const std::string& name, const hud::Words* words, int fontSize, Vec2 anchor,
                 Vec2 size, Vec2 pos = Vec2(0), Color color = kMenuInk);

void BuildHome(Transform* home, MainManager* m);
void BuildShop(Transform* shop, Transform* canvas, MainManager* m);
void BuildBarracks(Transform* barracks, Transform* canvas, MainManager* m);
/// The galleries in the barracks' places: showcase models and their camera, the detail views, the skin
/// chooser, and the player record's gallery tables.
void BuildGalleries(Transform* canvas, MainManager* m);
void BuildTerritory(Transform* territory, MainManager* m);
void BuildBottomBar(Transform* canvas, MainManager* m);
void BuildAchievementPopUp(Transform* canvas, MainManager* m);
void BuildDailyPopUp(Transform* canvas, MainManager* m);
void BuildSignPopUp(Transform* canvas, MainManager* m);
void BuildIncomePopUp(Transform* canvas, MainManager* m);
void BuildSettingsPopUp(Transform* canvas, MainManager* m);
void BuildGetMorePopUp(Transform* canvas, MainManager* m);
/// The three reward panels and the diamond overlay with its flying icons.
void BuildRewardPanels(Transform* canvas, MainManager* m);
/// Clouds, banners and windmills behind the screens.
void BuildScenery(Transform* canvas);

}  // namespace qv::content
