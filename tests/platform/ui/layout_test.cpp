/*
 * Checks where elements land on the screen, in pixels with the origin at the lower left, for
 * screen canvases, a world-space canvas and a vertical list. Canvas units are turned into pixels
 * by the canvas's scale factor, which is 1 at 1920x1080, so the expected numbers there are plain
 * sums of anchors, offsets and sizes. Several tests resize the screen or move an object and read
 * the rectangle without stepping a frame. The tween and the vertical list do need frames before
 * their results can be read.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/vertical_layout.h"
#include "ui_fixture.h"

namespace qv {
namespace {

using test::ExpectRect;
using test::UiTest;

TEST_F(UiTest, TheCanvasScalesFromTheReferenceScreen) {
    // A match of 0 takes the width ratio to 1920 and 1 takes the height ratio to 1080. In between,
    // the two are blended as powers, not averaged: 2400x1080 has ratios 1.25 and 1, and a match of
    // 0.5 gives the square root of 1.25, 1.118034, where a plain mean would give 1.125.
    struct Case {
        int w, h;
        float match, factor;
    } cases[] = {{1920, 1080, 0, 1}, {3840, 2160, 0, 2}, {1280, 720, 1, 2.f / 3},
                 {1920, 1440, 0, 1}, {1920, 1440, 1, 4.f / 3}, {2400, 1080, 0.5f, 1.118034f}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas's own size is in canvas units, so multiplying by the factor must give back
        // the screen's width in pixels.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), static_cast<float>(c.w), 1e-2f);
    }
}

TEST_F(UiTest, AnchorsHoldAcrossAScreenResize) {
    auto* frame = test::UiTest::Element(canvas, "frame", {0, 0, 0, 0});
    // Anchored to opposite corners, the frame takes the parent's size plus sizeDelta: 20 less each
    // way, which the centred pivot splits into a margin of 10 on each side.
    frame->SetAnchors(Vec2(0), Vec2(1));
    frame->sizeDelta(Vec2(-20, -20));
    frame->anchoredPosition(Vec2(0));
    frame->pivot(Vec2(0.5f));
    auto* corner = test::UiTest::Element(canvas, "corner", {0, 0, 100, 100});
    // Anchor and pivot are both the top right corner, so the offset of -50 puts that corner at
    // 1870, 1030 and the lower left one at 1770, 930.
    corner->SetAnchors(Vec2(1), Vec2(1));
    corner->pivot(Vec2(1));
    corner->anchoredPosition(Vec2(-50, -50));
    ExpectRect(frame->screenRect(), {10, 10, 1900, 1060});
    ExpectRect(corner->screenRect(), {1770, 930, 100, 100});

    // The factor becomes 2. Offsets in canvas units stay as they were, while margins and sizes in
    // pixels double: the corner's right edge is at 3840 - 100 = 3740 and its left edge at 3540.
    Screen::SetSize(3840, 2160);
    canvas->Refresh();
    corner->Sync();
    EXPECT_EQ(corner->anchoredPosition(), Vec2(-50, -50));
    ExpectRect(frame->screenRect(), {20, 20, 3800, 2120});
    ExpectRect(corner->screenRect(), {3540, 1860, 200, 200});
}

// A script or a dump reads rectangles between layout passes, and a headless run makes a pass only for
// input: what it reads is where the next pass draws, whatever changed since the last one.
TEST_F(UiTest, ARectangleReadBetweenLayoutPassesIsWhereTheNextPassDrawsIt) {
    auto* frame = test::UiTest::Element(canvas, "frame", {0, 0, 0, 0});
    frame->SetAnchors(Vec2(0), Vec2(1));
    frame->sizeDelta(Vec2(-20, -20));
    frame->pivot(Vec2(0.5f));
    frame->anchoredPosition(Vec2(0));
    Image* pictures[2] = {Add<Image>(frame, "corner", {0, 0, 100, 100}), Add<Image>(frame, "middle", {0, 0, 200, 80})};
    auto* corner = pictures[0]->GetComponent<RectTransform>();
    corner->SetAnchors(Vec2(1), Vec2(1));
    corner->pivot(Vec2(1));
    corner->anchoredPosition(Vec2(-50, -50));
    auto* middle = pictures[1]->GetComponent<RectTransform>();
    middle->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    middle->pivot(Vec2(0.5f));
    middle->anchoredPosition(Vec2(0, 30));
    std::vector<UiDrawItem> drawn;
    for (Vec2 size : {Vec2(3840, 2160), Vec2(1024, 768), Vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // Must be read before the draw list is collected: collecting makes a layout pass, and a
        // read after it could not show a stale rectangle.
        const Rect read[2] = {corner->screenRect(), middle->screenRect()};
        CollectUiDrawList(drawn);
        // The frame has no graphic of its own, so the list holds just the two pictures, in sibling
        // order.
        ASSERT_EQ(drawn.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(drawn[i].image, pictures[i]);
            ExpectRect(read[i], drawn[i].bounds, 1e-2f);
        }
        // Two margins add up, 10 from the frame and 50 from the corner, both scaled. At 3840 wide
        // the factor is 2 and the right edge lies at 3840 - 20 - 100 = 3720.
        EXPECT_NEAR(read[0].max().x, size.x - 10 * canvas->scaleFactor() - 50 * canvas->scaleFactor(), 1e-2f)
            << "the corner keeps its place at the frame's corner";
    }
}

TEST_F(UiTest, WorldPositionsOfScreenElementsArePixelsSoMovesWorkOnThem) {
    auto* screen = test::UiTest::Element(canvas, "home", {0, 0, 1920, 1080});
    screen->pivot(Vec2(0.5f));
    screen->anchoredPosition(Vec2(960 + 1920, 540));  // one screen to the right
    // The target is half the screen's width in pixels, 960, which is where the centred pivot of a
    // screen that fills the display belongs. The move takes 0.2 s, or 12 frames.
    Tweens::MoveX(screen, 0.5f * Screen::width(), 0.2f);
    Frames(12);
    EXPECT_NEAR(screen->screenRect().center().x, 960, 1e-2f);
    EXPECT_NEAR(screen->transform()->position().x, 960, 1e-2f);
}

TEST_F(UiTest, NativeSizeFollowsTheSprite) {
    auto* img = Add<Image>(canvas, "flag", {0, 0, 10, 10});
    img->sprite = std::make_shared<Sprite>();
    img->sprite->width = 64;
    img->sprite->height = 32;
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), Vec2(64, 32));
}

TEST_F(UiTest, AWorldSpaceCanvasFollowsItsObjectOnTheScreen) {
    GameObject* camObj = GameObject::Create("cam");
    // The canvas below is given no camera; this tag marks the one it is projected through.
    camObj->tag = "MainCamera";
    camObj->transform()->position(Vec3(0, 0, -10));
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;  // 108 pixels per world unit on a 1080-pixel screen

    GameObject* building = GameObject::Create("building");
    GameObject* board = GameObject::Create("label", building->transform());
    board->transform()->localPosition(Vec3(1, 0, 0));
    // At 0.01 the canvas's 100 units span one world unit, so the label is 108 pixels wide.
    board->transform()->localScale(Vec3(0.01f));
    auto* world = board->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    world->rectTransform()->sizeDelta(Vec2(100, 100));
    auto* label = test::UiTest::Element(world, "num", {0, 0, 100, 100});
    label->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    label->pivot(Vec2(0.5f));
    label->anchoredPosition(Vec2(0));

    // The board sits one world unit right of the centre, so its middle is at 960 + 108, 540;
    // taking off half of 108 gives the lower left corner.
    ExpectRect(label->screenRect(), {960 + 108 - 54, 540 - 54, 108, 108}, 1e-2f);
    // Moving the parent by two world units lifts the label by 216 pixels, and no frame is stepped
    // before the rectangle is read.
    building->transform()->position(Vec3(0, 2, 0));
    ExpectRect(label->screenRect(), {960 + 108 - 54, 540 + 216 - 54, 108, 108}, 1e-2f);
    camObj->transform()->position(Vec3(0, 0, 10));  // the board is now behind the camera
    EXPECT_EQ(label->screenRect().width, 0);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

using test::UiTest;

TEST_F(UiTest, AVerticalLayoutStacksActiveChildrenInSiblingOrder) {
    auto* list = test::UiTest::Element(canvas, "list", {0, 0, 600, 10});
    // Pinned by its top edge, the list keeps that edge at 1080 and grows downward when the layout
    // sets its height.
    list->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    list->pivot(Vec2(0.5f, 1));
    list->anchoredPosition(Vec2(0));
    auto* layout = list->gameObject()->AddComponent<VerticalLayout>();
    layout->spacing = 10;
    layout->padding = 5;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = test::UiTest::Element(list, ("row" + std::to_string(i)).c_str(), {0, 0, 600, 100});
    Frames(1);
    // A rectangle's y is its lower edge: 1080 less the padding and the row's own height gives 975.
    // The third row lies below three heights and two gaps, at 755, and the list's starting height
    // of 10 becomes 330.
    EXPECT_NEAR(rows[0]->screenRect().y, 1080 - 5 - 100, 1e-3);
    EXPECT_NEAR(rows[2]->screenRect().y, 1080 - 5 - 300 - 20, 1e-3);
    EXPECT_NEAR(list->sizeDelta().y, 5 + 300 + 20 + 5, 1e-3);

    // The order is now row 2, then row 0, with row 1 inactive. Two rows need a single gap, so row
    // 0 ends at 865 and the list shrinks to 220.
    rows[2]->transform()->SetAsFirstSibling();
    rows[1]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_NEAR(rows[2]->screenRect().y, 1080 - 5 - 100, 1e-3) << "the moved row leads";
    EXPECT_NEAR(rows[0]->screenRect().y, 1080 - 5 - 200 - 10, 1e-3) << "the hidden row takes no place";
    EXPECT_NEAR(list->sizeDelta().y, 5 + 200 + 10 + 5, 1e-3);
}

}  // namespace
}  // namespace qv
