#pragma once
// Building blocks of the menu-side screens (loading, hub, transition): painted panels and buttons, emoji
// pictures and labels on the interface's placed rectangles (platform/ui/ui_nodes.h), all in the
// 1920 x 1080 reference units.
#include <memory>
#include <string>

#include "platform/core/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_nodes.h"

namespace qv::content {

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color tint = Color::White(), bool sliced = true);
Text* AddText(GameObject* go, const std::string& text, int size, Color color = Color::White(), bool bold = false);
/// A picture child.
Image* Picture(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Vec2 anchor, Vec2 size,
               Vec2 pos = Vec2(0));
/// A picture child that fills its parent, stretched (backdrops, dimmers).
Image* FullPicture(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite,
                   Color tint = Color::White());
/// A label child.
Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vec2 anchor,
            Vec2 size, Vec2 pos = Vec2(0), Color color = Color::White());
/// A button child on a painted face.
Button* MakeButton(const std::string& name, Transform* parent, std::shared_ptr<Sprite> face, Vec2 anchor, Vec2 size,
                   Vec2 pos = Vec2(0));

enum class Look { Parchment, Wood, Night, Gold, Green, Blue, Red, Slate };
/// A nine-slice panel of one look, painted once.
std::shared_ptr<Sprite> PanelLook(Look look);
/// A plain white square (tinted by the image colour).
std::shared_ptr<Sprite> WhiteSprite();
/// A white disc (tinted by the image colour).
std::shared_ptr<Sprite> DiscSprite();
/// One emoji as a picture of `px` pixels.
std::shared_ptr<Sprite> EmojiSprite(const std::string& utf8, int px = 128);
/// A full-screen vertical gradient.
std::shared_ptr<Sprite> Backdrop(const std::string& name, Color top, Color bottom);

/// The objects every scene carries: the survivors (player record, audio) and its language holder.
void AddSceneSurvivors();

// Icons used by the menu screens.
inline constexpr const char* kIconDiamond = "\xF0\x9F\x92\x8E";
inline constexpr const char* kIconCoin = "\xF0\x9F\xAA\x99";
inline constexpr const char* kIconSwords = "\xE2\x9A\x94\xEF\xB8\x8F";
inline constexpr const char* kIconLock = "\xF0\x9F\x94\x92";
inline constexpr const char* kIconCrown = "\xF0\x9F\x91\x91";
inline constexpr const char* kIconCastle = "\xF0\x9F\x8F\xB0";
inline constexpr const char* kIconGear = "\xE2\x9A\x99\xEF\xB8\x8F";
inline constexpr const char* kIconClose = "\xE2\x9C\x96\xEF\xB8\x8F";
inline constexpr const char* kIconStopwatch = "\xE2\x8F\xB1\xEF\xB8\x8F";
inline constexpr const char* kIconTrophy = "\xF0\x9F\x8F\x86";
inline constexpr const char* kIconMap = "\xF0\x9F\x97\xBA\xEF\xB8\x8F";
inline constexpr const char* kIconShop = "\xF0\x9F\x9B\x92";
inline constexpr const char* kIconHelmet = "\xF0\x9F\x9B\xA1\xEF\xB8\x8F";
inline constexpr const char* kIconHome = "\xF0\x9F\x8F\xA0";
inline constexpr const char* kIconFlag = "\xF0\x9F\x9A\xA9";
inline constexpr const char* kIconGift = "\xF0\x9F\x8E\x81";
inline constexpr const char* kIconScroll = "\xF0\x9F\x93\x9C";
inline constexpr const char* kIconCalendar = "\xF0\x9F\x93\x85";
inline constexpr const char* kIconChest = "\xF0\x9F\xA7\xB0";
inline constexpr const char* kIconHourglass = "\xE2\x8F\xB3";
inline constexpr const char* kIconStar = "\xE2\xAD\x90";
inline constexpr const char* kIconGlobe = "\xF0\x9F\x8C\x90";
inline constexpr const char* kIconTick = "\xE2\x9C\x85";
inline constexpr const char* kIconHorse = "\xF0\x9F\x90\x8E";

}  // namespace qv::content
