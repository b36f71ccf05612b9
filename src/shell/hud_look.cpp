/*
 * Supplies the building blocks of the HUD: placed objects, painted sprites, pictures, labels and
 * buttons. The placing helpers add the RectTransform, then Picture and Label add what is drawn on
 * it; TextButton combines them all. The window, pill and blank sprites are painted once and
 * shared, while icon, emoji and language sprites are requested anew on each call.
 */
#include "shell/hud_look.h"

#include <map>

#include "language/localized_text.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/text/text_shaper.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv::hud {

// Both anchors are the same point, so sizeDelta is the object's real size whatever the parent
// measures. The RectTransform is added here, so the object should not have one yet.
RectTransform* Place(GameObject* go, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
    auto* r = go->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->pivot(pivot);
    r->sizeDelta(size);
    r->anchoredPosition(at);
    return r;
}

RectTransform* Fill(GameObject* go) {
    auto* r = go->AddComponent<RectTransform>();
    r->Stretch();
    return r;
}

GameObject* Child(Transform* parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    Place(go, anchor, pivot, size, at);
    return go;
}

std::shared_ptr<Sprite> WindowSprite() {
    static auto s = paint::MakePanel("hud-window", 128, 128, 28,
                                     paint::Brush::Gradient(Color::Hex(0xfbeccb), Color::Hex(0xe9cf9c))
                                         .Outline(Color::Hex(0x8a5a2b), 6));
    return s;
}

std::shared_ptr<Sprite> PillSprite(Color top, Color bottom) {
    static std::map<std::pair<uint32_t, uint32_t>, std::shared_ptr<Sprite>> cache;
    // Packs a colour into 32 bits, 8 per channel, so opaque red becomes 0xff0000ff. Channels have
    // to lie within 0 to 1 or they would spill into their neighbours. Shades that truncate to the
    // same bytes share one sprite.
    auto key = [](Color c) {
        return (uint32_t(c.r * 255) << 24) | (uint32_t(c.g * 255) << 16) | (uint32_t(c.b * 255) << 8) | uint32_t(c.a * 255);
    };
    // A reference into the map, so the assignment below also fills the cache.
    auto& s = cache[{key(top), key(bottom)}];
    if (!s)
        s = paint::MakePanel("hud-pill", 96, 64, 22, paint::Brush::Gradient(top, bottom).Outline(Color::Hex(0x3b2a1a), 4));
    return s;
}

std::shared_ptr<Sprite> IconSprite(std::string_view emoji, Color face, int size) {
    // The painter keeps its own copy of the text, so it does not depend on the caller's buffer.
    std::string glyph(emoji);
    return paint::MakeSprite("hud-icon", size, size, [glyph, face](paint::Canvas& c) {
        const float r = c.width() / 2.f;
        // The gradient starts halfway between the face colour and white: a channel of 0.2 becomes
        // 0.6. At size 100 the disc has radius 48 and the emoji a box of 56 with 22 free on each
        // side.
        paint::Disc(c, Vec2(r), r - 2,
                    paint::Brush::Gradient(Color(face.r * 0.5f + 0.5f, face.g * 0.5f + 0.5f, face.b * 0.5f + 0.5f), face)
                        .Outline(Color::Hex(0x3b2a1a), 4));
        const float pad = c.width() * 0.22f;
        paint::Emoji(c, glyph, {pad, pad, c.width() - 2 * pad, c.height() - 2 * pad});
    });
}

std::shared_ptr<Sprite> EmojiSprite(std::string_view emoji, int size) {
    std::string glyph(emoji);
    return paint::MakeSprite("hud-emoji", size, size, [glyph](paint::Canvas& c) {
        paint::Emoji(c, glyph, {0, 0, float(c.width()), float(c.height())});
    });
}

std::shared_ptr<Sprite> LanguageSprite(std::string_view name, bool /*rightToLeft*/) {
    std::string words(name);
    return paint::MakeSprite("hud-language", 240, 80, [words](paint::Canvas& c) {
        paint::RoundedRect(c, {2, 2, c.width() - 4.f, c.height() - 4.f}, 24,
                           paint::Brush::Gradient(Color::Hex(0x5b8def), Color::Hex(0x2f5fbf)).Outline(kCream, 4));
        TextStyle style;
        style.pixelSize = 40;
        style.bold = true;
        style.color = Color::White();
        const TextImage img = ShapeText(words, style);
        // Leaves the plate without a name, and avoids dividing by a zero width or height below.
        if (img.empty()) return;
        // Long names shrink to fit and short ones are never enlarged: on a 240 x 80 canvas, an
        // image 432 x 50 gets 0.5 and is drawn 216 wide, starting at x 12.
        const float k = std::min(1.f, std::min((c.width() - 24.f) / img.width, (c.height() - 12.f) / img.height));
        const float w = img.width * k, h = img.height * k;
        c.Draw(img.rgba, img.width, img.height, {(c.width() - w) / 2, (c.height() - h) / 2, w, h});
    });
}

std::shared_ptr<Sprite> Blank() {
    static auto s = paint::MakeSprite("hud-blank", 4, 4, [](paint::Canvas& c) {
        paint::Fill(c, [](Vec2) { return -1.f; }, paint::Brush::Solid(Color::White()), {0, 0, 4, 4});
    });
    return s;
}

Image* Picture(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool sliced) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    if (sliced) img->type = ImageType::Sliced;
    return img;
}

Text* Label(GameObject* go, const Words* words, int fontSize, Color color, bool bold) {
    auto* t = go->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    auto* loc = go->AddComponent<LocalizedText>();
    // Null words leave LocalizedText without strings, for a label whose text is set elsewhere.
    // Strings and target are both set before Apply, which works from them.
    if (words) loc->Set(words->zh, words->en, words->ar);
    loc->target = t;
    loc->Apply();
    return t;
}

// This LocalizedText gets neither strings nor a target; it is there only for the layout. Each call
// adds another one, so call it once per object.
void Mirrored(GameObject* go) {
    auto* m = go->AddComponent<LocalizedText>();
    m->mirrorLayout = true;
    m->Apply();
}

Button* TextButton(Transform* parent, std::string name, const Words& words, Vec2 anchor, Vec2 at, Vec2 size,
                   std::shared_ptr<Sprite> face, const Words* notice) {
    GameObject* go = Child(parent, std::move(name), anchor, Vec2(0.5f), size, at);
    Picture(go, std::move(face), Color::White(), true);
    auto* b = go->AddComponent<Button>();
    // The notice stands 6 units above the button's top edge, centred and 40 wider: a button 300
    // wide gets one of 340 x 44. It starts hidden, and whoever shows it has to activate the child
    // named "notice".
    if (notice) {
        GameObject* mark = Child(go->transform(), "notice", Vec2(0.5f, 1), Vec2(0.5f, 0), Vec2(size.x + 40, 44), Vec2(0, 6));
        Picture(mark, PillSprite(Color::Hex(0xe0533d), Color::Hex(0xa8321f)), Color::White(), true);
        // Inside this block `words` is the notice's text object and hides the parameter; the
        // button's own label below uses the parameter again.
        GameObject* words = GameObject::Create("Text", mark->transform());
        Fill(words);
        Label(words, notice, 28, Color::White(), true)->wrap = false;
        mark->SetActive(false);
    }
    GameObject* label = GameObject::Create("Text", go->transform());
    Fill(label);
    Text* t = Label(label, &words, 40, Color::White(), true);
    t->wrap = false;
    return b;
}

}  // namespace qv::hud
