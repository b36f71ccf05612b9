/*
 * Checks the geometry the painter works out before anything is drawn, so no graphics context is
 * needed. Each test describes an element as a UiDrawItem and compares the quads or the text frame
 * that come back. Frames are left, bottom, right and top as fractions of the element, measured
 * upwards, while the v of a texture rectangle runs downwards. That is why the lower quarter of an
 * image is 0 to 0.25 in the frame but 0.75 to 1 in the texture.
 */
#include "backends/sdl_gl/ui_painter.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace qv {
namespace {

// A 200 x 100 element at (10, 20), unrotated.
UiDrawItem Item() {
    // The corners run bottom left, top left, top right, bottom right, and bounds holds the same
    // box as x, y, width and height; the two have to agree.
    UiDrawItem it;
    it.corners[0] = {10, 20};
    it.corners[1] = {10, 120};
    it.corners[2] = {210, 120};
    it.corners[3] = {210, 20};
    it.bounds = {10, 20, 200, 100};
    return it;
}

std::shared_ptr<Sprite> SpriteOf(int w, int h, Vec4 border = Vec4(0)) {
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->border = border;
    return s;
}

void ExpectVec4(Vec4 a, Vec4 b, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " [" << i << "]";
}

TEST(UiPainter, FilledImagesCutTheQuadAndTheTextureAlike) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        Vec4 frame, uv;
    };
    // With a quarter filled, origin 0 keeps the left or bottom end and origin 1 the right or top
    // end. The texture is cut by the same share, so the picture is uncovered rather than squeezed.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, {0, 0, 0.25f, 1}, {0, 0, 0.25f, 1}},
        {"horizontal from the right", FillMethod::Horizontal, 1, {0.75f, 0, 1, 1}, {0.75f, 0, 1, 1}},
        {"vertical from the bottom", FillMethod::Vertical, 0, {0, 0, 1, 0.25f}, {0, 0.75f, 1, 1}},
        {"vertical from the top", FillMethod::Vertical, 1, {0, 0.75f, 1, 1}, {0, 0, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        UiDrawItem it = Item();
        it.sprite = SpriteOf(8, 8);
        it.type = ImageType::Filled;
        it.fillMethod = c.method;
        it.fillOrigin = c.origin;
        it.fillAmount = 0.25f;
        std::vector<UiQuad> q;
        UiPainter::ImageQuads(it, q);
        ASSERT_EQ(q.size(), 1u) << c.name;
        EXPECT_FALSE(q[0].radial);
        ExpectVec4(q[0].frame, c.frame, std::string(c.name) + " frame");
        ExpectVec4(q[0].uv, c.uv, std::string(c.name) + " uv");
    }
}

TEST(UiPainter, RadialFillsStartAtTheirOriginAndEmptyFillsDrawNothing) {
    UiDrawItem it = Item();
    it.type = ImageType::Filled;
    it.fillMethod = FillMethod::Radial360;
    it.fillAmount = 0.4f;
    // Each origin starts a quarter turn after the one before it, from minus half pi up to pi.
    const float starts[4] = {-1.5707963f, 0, 1.5707963f, 3.1415926f};
    for (int origin = 0; origin < 4; ++origin) {
        it.fillOrigin = origin;
        // Alternating the direction covers both in four passes: origins 0 and 2 run clockwise, 1
        // and 3 the other way.
        it.fillClockwise = origin % 2 == 0;
        std::vector<UiQuad> q;
        UiPainter::ImageQuads(it, q);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_TRUE(q[0].radial);
        EXPECT_NEAR(q[0].startAngle, starts[origin], 1e-5f);
        EXPECT_EQ(q[0].clockwise, origin % 2 == 0);
        EXPECT_FLOAT_EQ(q[0].fillAmount, 0.4f);
    }
    // A fill of zero gives no quad at all, not one of zero size.
    it.fillAmount = 0;
    std::vector<UiQuad> none;
    UiPainter::ImageQuads(it, none);
    EXPECT_TRUE(none.empty());
}

TEST(UiPainter, SlicedImagesKeepTheirBordersAndShrinkThemWhenTooSmall) {
    UiDrawItem it = Item();
    it.sprite = SpriteOf(40, 40, {10, 10, 10, 10});
    it.type = ImageType::Sliced;
    std::vector<UiQuad> q;
    UiPainter::ImageQuads(it, q);
    ASSERT_EQ(q.size(), 9u);
    // Bottom-left corner piece: 10 px of 200 by 10 px of 100, the sprite's bottom-left quarter.
    ExpectVec4(q[0].frame, {0, 0, 0.05f, 0.1f}, "corner frame");
    // The border covers 10 of the sprite's 40 pixels, a quarter, and the bottom of the sprite is
    // at v = 1, hence 0.75 to 1.
    ExpectVec4(q[0].uv, {0, 0.75f, 0.25f, 1}, "corner uv");
    // The pieces run from the bottom left to the top right, so index 4 is the centre: what remains
    // of 200 x 100 after 10 px on each side.
    ExpectVec4(q[4].frame, {0.05f, 0.1f, 0.95f, 0.9f}, "centre frame");

    // Borders of 80 px in a 100 px high element: scaled to fit.
    it.sprite = SpriteOf(200, 200, {80, 80, 80, 80});
    // Emptied so that the nine quads counted next come from the second call alone.
    q.clear();
    UiPainter::ImageQuads(it, q);
    ASSERT_EQ(q.size(), 9u);
    // Top and bottom borders want 160 px of the 100 available, so each shrinks to 50 px, half the
    // height. The middle row is then flat, but nine quads are still expected.
    EXPECT_NEAR(q[0].frame.w, 0.5f, 1e-5f);
    EXPECT_NEAR(q[8].frame.y, 0.5f, 1e-5f);
}

TEST(UiPainter, PreserveAspectCentresTheSprite) {
    UiDrawItem it = Item();
    it.sprite = SpriteOf(50, 50);
    it.preserveAspect = true;
    std::vector<UiQuad> q;
    UiPainter::ImageQuads(it, q);
    ASSERT_EQ(q.size(), 1u);
    // The largest square in a 200 x 100 box is 100 x 100: full height and half the width, with a
    // quarter left free on either side.
    ExpectVec4(q[0].frame, {0.25f, 0, 0.75f, 1}, "square sprite in a wide box");
}

// Text is a component and needs a GameObject to live on, hence the engine fixture.
class TextFrameTest : public test::EngineTest {};

TEST_F(TextFrameTest, AnchorsPlaceTheTextAndRightToLeftSwapsSides) {
    Text* text = GameObject::Create("label")->AddComponent<Text>();
    UiDrawItem it = Item();
    it.text = text;
    struct Case {
        TextAnchor anchor;
        bool rtl;
        Vec4 frame;
    };
    const Case cases[] = {
        {TextAnchor::MiddleCenter, false, {0.25f, 0.3f, 0.75f, 0.7f}},
        {TextAnchor::UpperLeft, false, {0, 0.6f, 0.5f, 1}},
        {TextAnchor::LowerRight, false, {0.5f, 0, 1, 0.4f}},
        {TextAnchor::UpperLeft, true, {0.5f, 0.6f, 1, 1}},
        {TextAnchor::MiddleCenter, true, {0.25f, 0.3f, 0.75f, 0.7f}},
    };
    // The text block of 100 x 40 covers 0.5 x 0.4 of the element, and the anchor only moves it.
    // Right to left mirrors the horizontal side, so UpperLeft ends up on the right while a centred
    // text stays put.
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        text->rightToLeft = c.rtl;
        ExpectVec4(UiPainter::TextFrame(it, 100, 40), c.frame, "anchor " + std::to_string(int(c.anchor)));
    }
}

TEST(UiPainter, TextSizesSnapAboveTwentyFourPixels) {
    // Up to 24 the size rounds to a whole pixel, with 1 as the smallest; above that the cases
    // follow the nearest multiple of 4. So 25 / 4 = 6.25 gives 24, and 26.1 / 4 = 6.525 gives 28.
    const std::pair<float, int> cases[] = {{0.2f, 1}, {11.4f, 11}, {24.4f, 24}, {25, 24}, {26.1f, 28}, {61, 60}, {62.5f, 64}};
    for (auto [wanted, px] : cases) EXPECT_EQ(UiPainter::SnapTextSize(wanted), px) << wanted;
}

}  // namespace
}  // namespace qv
