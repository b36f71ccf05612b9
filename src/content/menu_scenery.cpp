// The hub's sky behind the screens: two strips of clouds scrolling for ever, a few clouds drifting on
// their own, a turning sun and hills.
#include <string>

#include "content/menu_parts.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "shell/axis_spin.h"
#include "shell/cloud.h"
#include "shell/cloud_control.h"
#include "shell/set_native_size.h"

namespace qv::content {
namespace {

constexpr float kStripWidth = 2400;  // wider than the canvas at every screen shape

// Painted on the first call and kept in a function static, so the sixteen strip clouds and the
// three drifting ones share a single sprite.
std::shared_ptr<Sprite> CloudSprite() {
    static auto s = paint::MakeSprite("menu-cloud", 260, 120, [](paint::Canvas& c) {
        // The circles and the flat base are joined into one shape before painting. The outline
        // therefore runs round the whole cloud and not round each circle inside it.
        const paint::Sdf puff = paint::Union(
            paint::Union(paint::Circle(Vec2(80, 62), 42), paint::Circle(Vec2(140, 48), 54)),
            paint::Union(paint::Circle(Vec2(196, 64), 40), paint::RoundedBox({36, 14, 196, 52}, 26)));
        paint::Fill(c, puff, paint::Brush::Gradient(Color::White(), Color::Hex(0xdfeefa)).Outline(Color::Hex(0xb9d6ee), 3),
                    {0, 0, 260, 120});
    });
    return s;
}

std::shared_ptr<Sprite> SunSprite() {
    static auto s = paint::MakeSprite("menu-sun", 256, 256, [](paint::Canvas& c) {
        // The star goes down first and the disc covers its middle, leaving only the rays showing
        // past radius 74.
        paint::Fill(c, paint::Star(Vec2(128), 124, 12, 0.72f), paint::Brush::Solid(Color::Hex(0xffe58a, 0.85f)),
                    {0, 0, 256, 256});
        paint::Disc(c, Vec2(128), 74, paint::Brush::Gradient(Color::Hex(0xfff3b0), Color::Hex(0xffc83d)));
    });
    return s;
}

std::shared_ptr<Sprite> HillsSprite() {
    static auto s = paint::MakeSprite("menu-hills", 512, 128, [](paint::Canvas& c) {
        // The three centres lie outside the sprite, so only a cap of each circle lands in it. The
        // caps reach 110 (170 - 60), 110 (230 - 120) and 100 (150 - 50) of the 128 rows.
        const paint::Sdf hills = paint::Union(paint::Union(paint::Circle(Vec2(90, -60), 170), paint::Circle(Vec2(300, -120), 230)),
                                              paint::Circle(Vec2(480, -50), 150));
        paint::Fill(c, hills, paint::Brush::Gradient(Color::Hex(0x86cf62), Color::Hex(0x4f9a3c)), {0, 0, 512, 128});
    });
    return s;
}

// A strip of clouds one strip wide, at a height; `copy` 1 starts one width to the left of copy 0.
void CloudStrip(Transform* sky, int row, int copy, float speed) {
    const float y = row == 0 ? -150.f : -300.f;
    GameObject* strip = Node("clouds" + std::to_string(row) + "-" + std::to_string(copy), sky, Vec2(0, 1),
                             Vec2(kStripWidth, 160), Vec2(0));
    auto* rect = strip->GetComponent<RectTransform>();
    // With the pivot on the left edge, the anchored x below is where the strip begins.
    rect->pivot(Vec2(0, 0.5f));
    // Row 0 starts its copies at 0 and -2400. Row 1 is shifted by 500, giving -500 and -2900, so
    // the clouds of the two rows do not start in line.
    rect->anchoredPosition(Vec2(-copy * kStripWidth - row * 500.f, y));
    for (int i = 0; i < 4; ++i) {
        // Clouds stand at 200, 800, 1400 and 2000. The next strip's first cloud falls at 2400 +
        // 200 = 2600, again 600 further on, so the seam between copies keeps the same spacing.
        Image* cloud = Picture("cloud", strip->transform(), CloudSprite(), Vec2(0, 0.5f), Vec2(260, 120),
                               Vec2(200 + i * 600.f, (i % 2 ? 30.f : -20.f)));
        cloud->color = Color(1, 1, 1, row == 0 ? 0.95f : 0.7f);
        cloud->gameObject()->AddComponent<SetNativeSize>();
    }
    auto* scroll = strip->AddComponent<CloudControl>();
    scroll->Speed = speed;
    // The width and the count repeat the layout: copies start one strip width apart and
    // BuildScenery makes two per row. Change them together.
    scroll->CloudWidth = kStripWidth;
    scroll->num = 2;
}

}  // namespace

void BuildScenery(Transform* canvas) {
    GameObject* sky = FullNode("scenery", canvas);
    Transform* s = sky->transform();
    GameObject* sun = Picture("sun", s, SunSprite(), Vec2(1, 1), Vec2(260), Vec2(-360, -170))->gameObject();
    sun->AddComponent<AxisSpin>()->rotate_z = -12;
    // The upper row is more opaque and moves faster (40 against 22), which makes it look nearer
    // than the lower one.
    for (int row = 0; row < 2; ++row)
        for (int copy = 0; copy < 2; ++copy) CloudStrip(s, row, copy, row == 0 ? 40.f : 22.f);
    for (int i = 0; i < 3; ++i) {
        // The anchors fall at 0.2, 0.5 and 0.8 of the width, and the heights step down through
        // 110, 70 and 30.
        Image* puff = Picture("cloud" + std::to_string(i), s, CloudSprite(), Vec2(0.2f + i * 0.3f, 0.5f), Vec2(180, 84),
                              Vec2(0, 110 - i * 40.f));
        puff->color = Color(1, 1, 1, 0.55f);
        puff->gameObject()->AddComponent<Cloud>();
    }
    GameObject* hills = Node("hills", s, Vec2(0.5f, 0), Vec2(0), Vec2(0));
    auto* rect = hills->GetComponent<RectTransform>();
    // The anchors span the bottom edge, so the size's x of 0 means full width at every screen
    // shape, while its y is the plain height of 330.
    rect->SetAnchors(Vec2(0, 0), Vec2(1, 0));
    rect->pivot(Vec2(0.5f, 0));
    rect->sizeDelta(Vec2(0, 330));
    rect->anchoredPosition(Vec2(0, 0));
    // AddImage keeps the aspect of an unsliced image. That has to be switched off here, or the 512
    // by 128 picture would not stretch over the whole band.
    AddImage(hills, HillsSprite(), Color::White(), false)->preserveAspect = false;
}

}  // namespace qv::content
