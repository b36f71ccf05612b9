#pragma once
// The battle HUD's look: painted panels, pills and icons, and small builders for its elements
// (rectangles, labels in three languages, buttons). Sprites are painted on first draw only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace qv {

class Button;
class Image;
class RectTransform;
class Text;

namespace hud {

/// Words of one label in Chinese, English and Arabic.
struct Words {
    const char* zh;
    const char* en;
    const char* ar;
};

/// Colours of the HUD.
inline const Color kGold = Color::Hex(0xf3d37a);
inline const Color kInk = Color::Hex(0x2b2118);
inline const Color kCream = Color::Hex(0xfff6e0);

/// A rect transform anchored at one point of the parent.
RectTransform* Place(GameObject* go, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at);
/// A rect transform filling the parent.
RectTransform* Fill(GameObject* go);
/// A child object with its rectangle.
GameObject* Child(Transform* parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at);

/// A parchment window (nine-slice).
std::shared_ptr<Sprite> WindowSprite();
/// A button face in a colour (nine-slice).
std::shared_ptr<Sprite> PillSprite(Color top, Color bottom);
/// A round badge with an emoji on it.
std::shared_ptr<Sprite> IconSprite(std::string_view emoji, Color face, int size = 96);
/// An emoji alone.
std::shared_ptr<Sprite> EmojiSprite(std::string_view emoji, int size = 96);
/// A language's own name on a pill ("中文", "English", "العربية").
std::shared_ptr<Sprite> LanguageSprite(std::string_view name, bool rightToLeft);
/// A white square (dimmers, covers and bars take their colour from the image).
std::shared_ptr<Sprite> Blank();

/// An image filling its rectangle.
Image* Picture(GameObject* go, std::shared_ptr<Sprite> sprite, Color color = Color::White(), bool sliced = false);
/// A label: a Text and the localization component holding its three versions (null words: the text
/// is made by code and only follows the reading direction).
Text* Label(GameObject* go, const Words* words, int fontSize, Color color = kInk, bool bold = false);
/// Makes an element of a row swap sides while the language reads right to left.
void Mirrored(GameObject* go);
/// A labelled button of a given face. With a notice, the button's first child is that notice, hidden
/// (the not-ready mark of a button that asks for an advertisement).
Button* TextButton(Transform* parent, std::string name, const Words& words, Vec2 anchor, Vec2 at, Vec2 size,
                   std::shared_ptr<Sprite> face, const Words* notice = nullptr);

}  // namespace hud
}  // namespace qv
