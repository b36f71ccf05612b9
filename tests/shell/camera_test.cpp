// The battle camera: sizes by the screen's shape, pinch and wheel zoom within the limits, and the
// reference-shape correction.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/camera_move.h"
#include "shell/camera_move_territory.h"
#include "shell/game_camera.h"
#include "shell/self_adaption.h"
#include "support/engine_fixture.h"

namespace qv::test {
namespace {

// Builds camera rigs by hand, feeds them touches, wheel turns and drags, and compares the
// resulting sizes and offsets with worked numbers. Input is queued through InputFeed and takes
// effect in the next frame, so a Frames call follows it before anything is read. The battle rig
// gets its starting size and limits from the screen's shape, which must be set before the rig is
// built. The territory fixture reuses the teardown but puts its own rig on the camera object, with
// fixed limits and sideways bounds.
class CameraTest : public EngineTest {
protected:
    Camera* cam = nullptr;
    CameraMove* zoom = nullptr;

    void TearDown() override {
        EngineTest::TearDown();
        // The screen size is static, so another test would otherwise inherit the last shape used
        // here.
        Screen::SetSize(1920, 1080);
    }
    // The battle camera as a level has it, on a screen of w x h.
    void Battle(int w, int h) {
        // Set before the components exist, because SelfAdaption works out its ratio from the
        // screen.
        Screen::SetSize(w, h);
        Engine::BuildScope scope;
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        cam = go->AddComponent<Camera>();
        GameObject* rig = GameObject::Create("BattleCamera");
        zoom = rig->AddComponent<CameraMove>();
        rig->AddComponent<SelfAdaption>();
    }
};

// The ratio is height over width, rounded to two places: 1080 / 1920 = 0.5625 gives 0.56, and 800
// / 1280 = 0.625 gives 0.62, so an exact half does not round up here. The limits follow from the
// size in each row, 3 below and 1 above it: 16 gives 13 and 17.
TEST_F(CameraTest, TheScreenShapeChoosesTheStartingSizeAndTheZoomLimits) {
    const struct {
        int w, h;
        float ratio, size, min, max;
    } cases[] = {{1920, 1080, 0.56f, 14, 11, 15}, {2400, 1080, 0.45f, 14, 11, 15}, {1024, 768, 0.75f, 18, 15, 19},
                 {1280, 800, 0.62f, 16, 13, 17},  {1280, 768, 0.6f, 15, 12, 16},   {1440, 1080, 0.75f, 18, 15, 19},
                 {1350, 1080, 0.8f, 20, 17, 21},  {1620, 1080, 0.67f, 17, 14, 18}, {2160, 1080, 0.5f, 14, 11, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // Clears the previous row's rig, so that the static _SelfAdaption and the camera belong to
        // this shape.
        Engine::Get().Reset();
        Battle(c.w, c.h);
        Frames(1);
        EXPECT_FLOAT_EQ(SelfAdaption::_SelfAdaption->aspectRatio, c.ratio);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(zoom->distance, c.size);
        EXPECT_FLOAT_EQ(zoom->minDistance, c.min);
        EXPECT_FLOAT_EQ(zoom->maxDistance, c.max);
    }
}

// One wheel unit is 0.1 of size: 14 - 3 * 0.1 = 13.7. A turn of 100 would then reach 3.7 and is
// held at 11, and 100 back would reach 21 and is held at 15.
TEST_F(CameraTest, TheWheelZoomsWithinTheLimits) {
    Battle(1920, 1080);
    Frames(1);
    InputFeed::Wheel(Vec2(0, 3));  // away from the user: closer in
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 13.7f, 1e-4);
    InputFeed::Wheel(Vec2(0, 100));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 11);
    InputFeed::Wheel(Vec2(0, -100));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 15);
    // With the mouse off, 5 units must not bring the size down to 14.5.
    zoom->useMouse = false;
    InputFeed::Wheel(Vec2(0, 5));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 15);
}

TEST_F(CameraTest, SpreadingTwoFingersZoomsInByTheirDistanceTimesTheFrameTime) {
    Battle(1920, 1080);
    Frames(1);
    InputFeed::TouchDown(0, Vec2(900, 540));
    Frames(1);
    InputFeed::TouchDown(1, Vec2(1000, 540));
    Frames(1);
    // The frame in which the second finger lands only records the spread of 100 pixels; zooming
    // starts with the next change.
    EXPECT_FLOAT_EQ(zoom->distance, 14);
    InputFeed::TouchMove(1, Vec2(1100, 540));
    Frames(1);
    // The spread grows from 100 to 200 pixels in a frame of 1/60 second, so the size drops by 100
    // / 60 = 1.67 to about 12.33.
    EXPECT_NEAR(zoom->distance, 14 - 100.f / 60.f, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, zoom->distance, 1e-6);
    InputFeed::TouchMove(1, Vec2(1900, 540));
    Frames(1);
    // From 200 to 1000 pixels would take off another 13.3, so the lower limit holds.
    EXPECT_FLOAT_EQ(zoom->distance, 11);
}

// The first pinch leaves a spread of 1700 pixels behind. Were it compared with the new spread of
// 20, the size would leap by 1680 / 60 = 28 before any finger moved.
TEST_F(CameraTest, TwoFingersLandingAfterAOneFingerTapStartAFreshPinch) {
    Battle(1920, 1080);
    Frames(1);
    // A first pinch ends with its fingers far apart.
    InputFeed::TouchDown(0, Vec2(100, 500));
    InputFeed::TouchDown(1, Vec2(1800, 500));
    Frames(1);
    InputFeed::TouchUp(0, Vec2(100, 500));
    InputFeed::TouchUp(1, Vec2(1800, 500));
    Frames(2);
    // A tap, then two fingers landing together close by, which move a little.
    InputFeed::TouchDown(0, Vec2(960, 300));
    Frames(1);
    InputFeed::TouchUp(0, Vec2(960, 300));
    Frames(2);
    const float before = zoom->distance;
    // Both fingers go down in the same frame, so no frame with a single finger comes right before
    // this pinch to reset the old spread.
    InputFeed::TouchDown(0, Vec2(950, 540));
    InputFeed::TouchDown(1, Vec2(970, 540));
    Frames(1);
    InputFeed::TouchMove(1, Vec2(976, 540));
    Frames(1);
    // The spread goes from 20 to 26 pixels, so only those 6 count.
    EXPECT_NEAR(zoom->distance, before - 6.f / 60.f, 1e-3);
}

TEST_F(CameraTest, APinchThatStartsOverAButtonDoesNothing) {
    Battle(1920, 1080);
    {
        Engine::BuildScope scope;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* button = GameObject::Create("button", canvas->transform());
        auto* r = button->AddComponent<RectTransform>();
        r->sizeDelta(Vec2(300, 300));
        button->AddComponent<Image>();
    }
    Frames(1);
    InputFeed::TouchDown(0, Vec2(960, 540));  // on the button
    // This finger is clear of the button: one finger on the interface is enough to rule the pinch
    // out. Otherwise the spread would grow by 300 pixels and zoom in by 5, as far as the limit of
    // 11.
    InputFeed::TouchDown(1, Vec2(1500, 540));
    Frames(1);
    InputFeed::TouchMove(1, Vec2(1800, 540));
    Frames(1);
    EXPECT_FLOAT_EQ(zoom->distance, 14);
}

// The scale is the framed half-height over 14.5 and never less than 1. A map of 29 doubles 14, 11
// and 15 to 28, 22 and 30; a map of 3 is not scaled down, and a NaN also leaves the table as it
// is.
TEST_F(CameraTest, AMapLargerThanOneScreenScalesTheSizesAndTheLimitsAlike) {
    // The scene gives the camera the half-height its map needs; up to one screen the table stands.
    const struct {
        float framed, size, min, max;
    } cases[] = {{29, 28, 22, 30}, {14.5f, 14, 11, 15}, {3, 14, 11, 15}, {std::nanf(""), 14, 11, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framed);
        Engine::Get().Reset();
        Battle(1920, 1080);
        // Given before the first frame, since that is when the rig takes the framed size and
        // replaces it with its own.
        cam->orthographicSize = c.framed;
        Frames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(zoom->minDistance, c.min);
        EXPECT_FLOAT_EQ(zoom->maxDistance, c.max);
        // Zooms out as far as it goes, to show that the scaled limit really holds the camera and
        // is not just stored.
        InputFeed::Wheel(Vec2(0, -100));
        Frames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.max);
    }
}

// The visible width is kept, so the size changes with (1920 / 1080) / (w / h). For 1024 x 768 that
// is 1.778 / 1.333 = 1.333, giving 13.33; for 2400 x 1080 it is 0.8, giving 8.
TEST_F(CameraTest, GameCameraCorrectsTheSizeToTheReferenceShapeAsItIsCreated) {
    const struct {
        int w, h;
        float expected;
    } cases[] = {{1920, 1080, 10}, {1024, 768, 13.333333f}, {2400, 1080, 8}};
    for (const auto& c : cases) {
        Engine::Get().Reset();
        Screen::SetSize(c.w, c.h);
        GameObject* go = GameObject::Create("Territory Camera");
        // Must come before GameCamera is added: the corrected size is read right after that, with
        // no frame in between.
        go->AddComponent<Camera>()->orthographicSize = 10;
        go->AddComponent<GameCamera>();
        EXPECT_NEAR(GameCamera::_gameCamera->orthographicSize, c.expected, 1e-4) << c.w;
        EXPECT_NEAR(go->GetComponent<Camera>()->orthographicSize, c.expected, 1e-4) << c.w;
    }
}

// The territory's rig, tilted down on the map like the scene's, 20 units half-height on 1080 pixels.
class TerritoryCameraTest : public CameraTest {
protected:
    CameraMoveTerritory* rig = nullptr;
    // An orthographic size is half the view's height, so 40 units span 1080 pixels, about 0.037
    // each. It must change together with the size and screen set in Territory.
    static constexpr float kUnitsPerPixel = 40.f / 1080.f;

    void Territory() {
        Screen::SetSize(1920, 1080);
        Engine::BuildScope scope;
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->eulerAngles(Vec3(35, 0, 0));
        go->transform()->position(Vec3(0, 30, -40));
        cam = go->AddComponent<Camera>();
        cam->orthographicSize = 20;
        rig = go->AddComponent<CameraMoveTerritory>();
        rig->xMin = -5;
        rig->xMax = 5;
        rig->minDistance = 14;
        rig->maxDistance = 22;
    }
    // Moves in four equal steps with a frame after each, so the rig sees a continuing drag. The
    // press and the release get a frame of their own, which fixes where the drag began and ends it
    // before the next check.
    void Drag(Vec2 from, Vec2 by) {
        InputFeed::MouseDown(0, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            InputFeed::MouseMove(from + by * (static_cast<float>(i) / 4));
            Frames(1);
        }
        InputFeed::MouseUp(0, from + by);
        Frames(1);
    }
};

// The camera moves against the finger so that the map moves with it: 100 pixels right shift the
// offset by -3.7. A drag of 1500 pixels would shift it by 55.6 and stops at the bound of 5.
TEST_F(TerritoryCameraTest, TheMapFollowsADragSidewaysOnlyAndStopsAtItsBounds) {
    const struct {
        const char* name;
        Vec2 by;
        float offsetX;
    } cases[] = {{"100 pixels right", {100, 0}, -100 * kUnitsPerPixel},
                 {"100 pixels left", {-100, 0}, 100 * kUnitsPerPixel},
                 {"far right", {1500, 0}, -5},
                 {"far left", {-1500, 0}, 5},
                 {"up and down", {0, 400}, 0},
                 {"slanted", {50, -300}, -50 * kUnitsPerPixel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Territory();
        Frames(1);
        const Vec3 start = rig->m_CameraOffset;
        Drag(Vec2(960, 540), c.by);
        EXPECT_NEAR(rig->m_CameraOffset.x, start.x + c.offsetX, 1e-3);
        EXPECT_FLOAT_EQ(rig->m_CameraOffset.y, start.y);
        EXPECT_FLOAT_EQ(rig->m_CameraOffset.z, start.z);
        // The rig glides after its target and comes to rest one unit behind it.
        Frames(240);
        EXPECT_NEAR(glm::distance(cam->transform()->position(), rig->m_CameraOffset - cam->transform()->forward()),
                    0, 1e-3);
    }
}

TEST_F(TerritoryCameraTest, ADragThatStartsOnTheInterfaceLeavesTheMap) {
    Territory();
    {
        Engine::BuildScope scope;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* page = GameObject::Create("page", canvas->transform());
        page->AddComponent<RectTransform>()->sizeDelta(Vec2(300, 300));
        page->AddComponent<Image>();
    }
    Frames(1);
    const float x = rig->m_CameraOffset.x;
    // The press is on the page and the release 300 pixels away, beyond its edge, so it is the
    // starting point that decides. On the bare map this drag would have run to the bound.
    Drag(Vec2(960, 540), Vec2(300, 0));
    EXPECT_FLOAT_EQ(rig->m_CameraOffset.x, x);
}

TEST_F(TerritoryCameraTest, ZoomStaysWithinItsLimitsAndTwoFingersLandingTogetherDoNotJump) {
    Territory();
    Frames(1);
    EXPECT_FLOAT_EQ(rig->distance, 20);
    InputFeed::Wheel(Vec2(0, 100));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14);
    InputFeed::Wheel(Vec2(0, -100));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 22);
    InputFeed::TouchDown(0, Vec2(900, 540));
    InputFeed::TouchDown(1, Vec2(1000, 540));
    Frames(1);
    InputFeed::TouchMove(1, Vec2(1060, 540));
    Frames(1);
    // The spread grows from 100 to 160 pixels, which takes off 1 from 22. Counting the landing
    // spread as movement would take off another 1.67.
    EXPECT_NEAR(rig->distance, 22 - 60.f / 60.f, 1e-3);
}

}  // namespace
}  // namespace qv::test
