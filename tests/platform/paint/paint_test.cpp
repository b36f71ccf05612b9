/*
 * Paints on small canvases and reads single pixels back, with a tolerance where colours are mixed
 * or rounded. Shapes are also checked without a canvas, as functions that give a negative value
 * inside and a positive one outside. The sprite test looks at when painting happens: the paint
 * function is stored and runs at the first call for pixels, and its result is kept.
 */
#include <gtest/gtest.h>

#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"

namespace qv::paint {
namespace {

// The default tolerance is about 8 steps of a 0 to 255 channel.
void ExpectColor(Color got, Color want, float tol = 0.03f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
    EXPECT_NEAR(got.a, want.a, tol);
}

TEST(Paint, RoundedRectHasClearCornersSolidCentreAndSoftEdges) {
    Canvas c(100, 60);
    RoundedRect(c, {0, 0, 100, 60}, 20, Brush::Solid(Color::Hex(0x3366cc)));
    // The centre of pixel (3,3) is 16.5 from the arc's centre on both axes, about 23.3 away, which
    // is outside the radius of 20, so its alpha is exactly zero.
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 59}, {99, 59}, {3, 3}}) EXPECT_EQ(c.At(x, y).a, 0.f) << x << "," << y;
    ExpectColor(c.At(50, 30), Color::Hex(0x3366cc));
    ExpectColor(c.At(50, 0), Color::Hex(0x3366cc));  // straight edges reach the border
    int partial = 0;
    // The 20 by 20 block holds the whole top left arc, and each comparison adds 0 or 1 to the
    // count.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) partial += c.At(x, y).a > 0.05f && c.At(x, y).a < 0.95f;
    EXPECT_GE(partial, 10);  // the corner arc is anti-aliased, not stepped
}

TEST(Paint, GradientRunsTopToBottomAndOutlineSitsInside) {
    Canvas c(40, 100);
    const Color top = Color::Hex(0xff0000), bottom = Color::Hex(0x0000ff), line = Color::Hex(0x00ff00);
    RoundedRect(c, {0, 0, 40, 100}, 0, Brush::Gradient(top, bottom).Outline(line, 4));
    // Row 5 is the second one clear of the 4 wide outline. The gradient is about 5.5 percent on
    // its way there, hence the wider tolerance.
    ExpectColor(c.At(20, 5), top, 0.08f);
    ExpectColor(c.At(20, 94), bottom, 0.08f);
    ExpectColor(c.At(20, 50), Color(0.5f, 0, 0.5f), 0.05f);
    ExpectColor(c.At(1, 50), line);
    ExpectColor(c.At(38, 50), line);
}

TEST(Paint, ShapesPutTheirPartsInsideAndTheirHolesOutside) {
    struct Case {
        const char* name;
        Sdf shape;
        std::vector<Vec2> inside, outside;
    };
    const PaintRect box{0, 0, 100, 100};
    // Points lie close to the edges they test. The ring of radius 30 and width 6 covers 27 to 33
    // from its centre, so (50,21), at 29, is inside. In the arrow cases y grows downwards: the tip
    // pointing up is at y 5.
    const std::vector<Case> cases = {
        {"circle", Circle({50, 50}, 20), {{50, 50}, {65, 50}}, {{75, 50}, {50, 20}}},
        {"ring", Ring({50, 50}, 30, 6), {{80, 50}, {50, 21}}, {{50, 50}, {90, 50}}},
        {"star", Star({50, 50}, 40), {{50, 50}, {50, 14}}, {{80, 20}, {50, 95}}},
        {"arrow right", Arrow(box, Direction::Right), {{20, 50}, {95, 50}}, {{20, 20}, {95, 20}}},
        {"arrow up", Arrow(box, Direction::Up), {{50, 5}, {50, 80}}, {{20, 80}, {50, -5}}},
        {"check", CheckMark(box), {{40, 82}, {88, 20}}, {{12, 20}, {60, 80}}},
        {"lock", Lock(box), {{20, 90}, {24, 35}}, {{50, 30}, {50, 68}, {5, 5}}},
        {"polygon", Polygon({{0, 0}, {100, 0}, {0, 100}}), {{20, 20}}, {{80, 80}}},
        {"subtract", Subtract(Circle({50, 50}, 40), Circle({50, 50}, 20)), {{50, 15}}, {{50, 50}}},
    };
    for (const Case& c : cases) {
        for (Vec2 p : c.inside) EXPECT_LT(c.shape(p), 0) << c.name << " at " << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_GT(c.shape(p), 0) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(Paint, BarFillsItsShareFromTheLeft) {
    Canvas c(200, 20);
    const Color track = Color::Hex(0x202020), fill = Color::Hex(0x40d040);
    // A quarter of 200 ends at x 50. The checks at 45 and 56 stay a few pixels off, so a soft edge
    // does not disturb them.
    Bar(c, {0, 0, 200, 20}, 0.25f, track, fill, Color::Black());
    const Color left = c.At(30, 10), right = c.At(120, 10);
    EXPECT_GT(left.g, 0.5f);
    EXPECT_LT(right.g, 0.3f);
    EXPECT_GT(c.At(45, 10).g, 0.4f);
    EXPECT_LT(c.At(56, 10).g, 0.3f);
    Canvas empty(200, 20);
    // A share below zero has to draw as an empty bar.
    Bar(empty, {0, 0, 200, 20}, -1, track, fill, Color::Black());
    EXPECT_LT(empty.At(100, 10).g, 0.3f);
}

TEST(Paint, SpritesPaintOnFirstUseWithNineSliceBorders) {
    int painted = 0;
    auto s = MakeSprite("dot", 16, 16, [&](Canvas& c) {
        ++painted;
        Disc(c, {8, 8}, 6, Brush::Solid(Color::White()));
    });
    EXPECT_TRUE(s->rgba.empty());
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(s->Pixels().size(), 16u * 16 * 4);
    s->Pixels();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(s->version, 1u);
    // Four bytes per pixel, row by row: pixel (8,8) of a 16 wide sprite starts at 136 * 4, and the
    // 3 added picks its alpha.
    EXPECT_EQ(s->Pixels()[(8 * 16 + 8) * 4 + 3], 255);

    auto panel = MakePanel("panel", 64, 48, 12, Brush::Solid(Color::White()).Outline(Color::Black(), 3));
    // The border has to cover the corner radius of 12 plus the outline of 3, or stretching the
    // middle would distort the corners.
    EXPECT_GE(panel->border.x, 15.f);
    EXPECT_EQ(panel->border.x, panel->border.w);
    EXPECT_EQ(panel->Pixels()[3], 0);  // corner
}

TEST(Paint, EmojiIsComposedOntoAShape) {
    Canvas c(64, 64);
    Disc(c, {32, 32}, 32, Brush::Solid(Color::Hex(0x808080)));
    Emoji(c, "\U0001F48E", {8, 8, 48, 48});
    bool blue = false;
    // The disc is grey, with red equal to blue, so a pixel with clearly more blue has to come from
    // the icon.
    for (int y = 8; y < 56 && !blue; ++y)
        for (int x = 8; x < 56 && !blue; ++x) blue = c.At(x, y).b > c.At(x, y).r + 0.2f;
    EXPECT_TRUE(blue);
    ExpectColor(c.At(32, 2), Color::Hex(0x808080));  // untouched outside the icon's box
}

}  // namespace
}  // namespace qv::paint
