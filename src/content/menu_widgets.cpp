/*
 * Makes the images, labels, buttons and shared sprites from which the hub's screens are put
 * together. The object helpers build a node, then pass it to AddImage or AddText, which set the
 * defaults; callers adjust the returned component afterwards. Images ignore taps unless something
 * turns them on, as MakeButton does. Panel, white, disc and emoji sprites are painted on first use
 * and then kept in function statics for the rest of the run, while a backdrop is painted anew on
 * each call.
 */
#include "content/menu_widgets.h"

#include <map>

#include "content/level_scene.h"
#include "language/localization.h"
#include "platform/core/engine.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"

namespace qv::content {

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color tint, bool sliced) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = tint;
    // Slicing needs a border, so a sprite without one, or no sprite at all, falls back to a simple
    // image. The test reads the component's copy because the parameter has been moved from.
    img->type = sliced && img->sprite && img->sprite->border != Vec4(0) ? ImageType::Sliced : ImageType::Simple;
    // Follows the request and not the resulting type: a borderless sprite asked for as sliced is
    // drawn simply but still stretches to its rectangle.
    img->preserveAspect = !sliced;
    img->raycastTarget = false;
    return img;
}

Text* AddText(GameObject* go, const std::string& text, int size, Color color, bool bold) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    // Text stays on one line, so the rectangle given to a label does not break a long translation.
    t->wrap = false;
    return t;
}

Image* Picture(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Vec2 anchor, Vec2 size,
               Vec2 pos) {
    // Must be worked out before the call below, which moves the sprite away and would leave a null
    // pointer to test.
    const bool sliced = sprite && sprite->border != Vec4(0);
    return AddImage(Node(name, parent, anchor, size, pos), std::move(sprite), Color::White(), sliced);
}

Image* FullPicture(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Color tint) {
    Image* img = AddImage(FullNode(name, parent), std::move(sprite), tint, true);
    img->preserveAspect = false;
    return img;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vec2 anchor, Vec2 size,
            Vec2 pos, Color color) {
    return AddText(Node(name, parent, anchor, size, pos), text, fontSize, color, true);
}

Button* MakeButton(const std::string& name, Transform* parent, std::shared_ptr<Sprite> face, Vec2 anchor, Vec2 size,
                   Vec2 pos) {
    GameObject* go = Node(name, parent, anchor, size, pos);
    // Read before the move on the next line, for the same reason as in Picture.
    const bool sliced = face && face->border != Vec4(0);
    // AddImage turns hit testing off; without turning it on again the button would never be
    // pressed.
    AddImage(go, std::move(face), Color::White(), sliced)->raycastTarget = true;
    return go->AddComponent<Button>();
}

namespace {

struct LookPaint {
    Color top, bottom, outline;
    float radius, width;
};

LookPaint PaintOf(Look l) {
    switch (l) {
        case Look::Parchment: return {Color::Hex(0xfbf0d3), Color::Hex(0xe9d3a1), Color::Hex(0x8a5a2b), 26, 6};
        case Look::Wood: return {Color::Hex(0x9a6a3f), Color::Hex(0x6b4426), Color::Hex(0xf2c66d), 22, 5};
        case Look::Night: return {Color::Hex(0x2c3e66, 0.92f), Color::Hex(0x17213d, 0.92f), Color::Hex(0x8fb3ff), 24, 4};
        case Look::Gold: return {Color::Hex(0xffd86b), Color::Hex(0xe08a1e), Color::Hex(0x7a3d0a), 30, 6};
        case Look::Green: return {Color::Hex(0x7fdc63), Color::Hex(0x2f9a3a), Color::Hex(0x1b5a22), 28, 6};
        case Look::Blue: return {Color::Hex(0x6cc3ff), Color::Hex(0x2a6fd6), Color::Hex(0x16397a), 28, 5};
        case Look::Red: return {Color::Hex(0xff8a7a), Color::Hex(0xc9352b), Color::Hex(0x6e1410), 28, 5};
        case Look::Slate: return {Color::Hex(0x7d8797), Color::Hex(0x4b5363), Color::Hex(0x262b35), 28, 5};
    }
    // Reached only by a value that matches none of the cases, so that the function still returns
    // something to paint.
    return {Color::White(), Color::White(), Color::Black(), 20, 4};
}

}  // namespace

std::shared_ptr<Sprite> PanelLook(Look look) {
    static std::map<Look, std::shared_ptr<Sprite>> made;
    // A look not seen before gets an empty entry here. The reference then lets the painted panel
    // go straight into the map.
    auto& s = made[look];
    if (!s) {
        const LookPaint p = PaintOf(look);
        // The enum's number makes each panel's name distinct. The largest radius, 30, leaves 96 -
        // 60 = 36 straight pixels between the corners.
        s = paint::MakePanel("menu-panel-" + std::to_string(static_cast<int>(look)), 96, 96, p.radius,
                             paint::Brush::Gradient(p.top, p.bottom).Outline(p.outline, p.width));
    }
    return s;
}

std::shared_ptr<Sprite> WhiteSprite() {
    static auto s = paint::MakeSprite("menu-white", 4, 4, [](paint::Canvas& c) {
        // Plain white takes on whatever tint the image has, so this one sprite serves for dimmers
        // of different colours.
        paint::Fill(c, paint::RoundedBox({0, 0, 4, 4}, 0), paint::Brush::Solid(Color::White()), {0, 0, 4, 4});
    });
    return s;
}

std::shared_ptr<Sprite> DiscSprite() {
    static auto s = paint::MakeSprite("menu-disc", 256, 256, [](paint::Canvas& c) {
        // Radius 126 about the centre 128 leaves two pixels on each side for the smooth edge.
        paint::Disc(c, Vec2(128), 126, paint::Brush::Solid(Color::White()));
    });
    return s;
}

std::shared_ptr<Sprite> EmojiSprite(const std::string& utf8, int px) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>> made;
    // The size is part of the key: the same emoji at 96 and at 256 is painted twice, each at its
    // own resolution.
    auto& s = made[{utf8, px}];
    if (!s)
        s = paint::MakeSprite("emoji-" + utf8, px, px, [utf8, px](paint::Canvas& c) {
            paint::Emoji(c, utf8, {0, 0, static_cast<float>(px), static_cast<float>(px)});
        });
    return s;
}

std::shared_ptr<Sprite> Backdrop(const std::string& name, Color top, Color bottom) {
    return paint::MakeSprite(name, 16, 256, [top, bottom](paint::Canvas& c) {
        // The box reaches two pixels past the sprite on every side (-2 to 18 and -2 to 258), so
        // its softened edge falls outside and the backdrop has no pale rim.
        paint::Fill(c, paint::RoundedBox({-2, -2, 20, 260}, 0), paint::Brush::Gradient(top, bottom), {0, 0, 16, 256});
    });
}

void AddSceneSurvivors() {
    AddSurvivors();
    // BuildMenuScene calls this before opening its own scope, so the Localization object gets one
    // here, which ends on return.
    Engine::BuildScope scope;
    GameObject::Create("Localization")->AddComponent<Localization>();
}

}  // namespace qv::content
