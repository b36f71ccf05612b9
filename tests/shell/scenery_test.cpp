// The scenery's small motions and the level details' scale by screen shape.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "shell/adaptive.h"
#include "shell/axis_spin.h"
#include "shell/bill_board.h"
#include "shell/cloud.h"
#include "shell/cloud_control.h"
#include "shell/stretch.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

// Runs the small scenery components at 60 frames a second and compares their transforms with
// positions worked out by hand. Each test builds bare objects in a freshly reset engine, sets the
// component's fields before the first frame, then lets time pass through Seconds or Frames. Screen
// size and time scale are static, so the tests that change them set them again at the end.
class SceneryTest : public test::EngineTest {
protected:
    // The 0.5 rounds to the nearest frame: a product such as 3.4 * 60 that lands just below 204
    // would otherwise lose one.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(SceneryTest, TheLevelDetailsGrowOnSquarerScreens) {
    struct Case {
        int w, h;
        float ratio, scale;
    };
    // The ratio is height over width to two decimals: 1920 / 2560 is 0.75, and 1000 / 1500 becomes
    // 0.67. Rows up to 0.62 keep the scale 1; from 0.67 on the panel grows with the ratio.
    const Case cases[] = {
        {2560, 1920, 0.75f, 1.39f}, {1920, 1080, 0.56f, 1.f}, {1024, 768, 0.75f, 1.39f}, {2400, 1080, 0.45f, 1.f},
        {1280, 800, 0.62f, 1.f},    {1000, 800, 0.8f, 1.49f}, {1500, 1000, 0.67f, 1.22f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Engine::Get().Reset();
        Screen::SetSize(c.w, c.h);
        GameObject* panel = GameObject::Create("levelInformation");
        auto* a = GameObject::Create("Adaptive")->AddComponent<Adaptive>();
        // The panel is assigned after AddComponent, so the scaling has to wait for the first
        // frame; the static pointer is set already by then.
        a->levelInformation = panel;
        EXPECT_EQ(Adaptive::_Adaption.get(), a);
        Frames(1);
        EXPECT_FLOAT_EQ(a->aspectRatio, c.ratio);
        EXPECT_FLOAT_EQ(panel->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(panel->transform()->localScale().y, c.scale);
        EXPECT_NE(panel->transform()->localScale().z, 0) << "the panel's transform keeps an inverse";
    }
    Screen::SetSize(1920, 1080);
}

// A step adds speed times the frame time, then takes off the number of copies times the width if
// the result is past the width. The first call reaches 1001 and gives 1001 - 2 * 1000 = -999; the
// second reaches 999 + 50 * 0.02 = 1000, which is not past it.
TEST_F(SceneryTest, ACloudStripJumpsBackByItsCopiesPastItsWidth) {
    EXPECT_FLOAT_EQ(CloudControl::Step(1001 - 50.f / 60, 50, 1000, 2, 1.f / 60), -999) << "1001 wraps";
    EXPECT_FLOAT_EQ(CloudControl::Step(999, 50, 1000, 2, 0.02f), 1000) << "exactly the width stays";

    GameObject* strip = GameObject::Create("clouds");
    auto* rect = strip->AddComponent<RectTransform>();
    rect->anchoredPosition(Vec2(990, 40));
    auto* c = strip->AddComponent<CloudControl>();
    c->Speed = 60;
    c->CloudWidth = 1000;
    c->num = 2;
    Seconds(0.5);
    // 30 units in half a second take the strip from 990 to 1020, past 1000, so it ends at -980.
    // Subtracting, instead of setting a fixed start, keeps the overshoot and so the spacing
    // between strips.
    EXPECT_NEAR(rect->anchoredPosition().x, 990 + 30 - 2000, 0.01f);
    EXPECT_EQ(rect->anchoredPosition().y, 40);
}

// The pulse shrinks from 1 to 0.7 in 0.8 s and returns in another 0.8 s. The cloud drifts 3 units
// in 5 s and takes 5 s to come back.
TEST_F(SceneryTest, ThePulseBeatsInRealTimeAndTheCloudsDriftInGameTime) {
    GameObject* chest = GameObject::Create("chest");
    chest->AddComponent<Stretch>();
    GameObject* cloud = GameObject::Create("cloud");
    cloud->transform()->position(Vec3(10, 5, 0));
    cloud->AddComponent<Cloud>();
    Frames(1);
    Seconds(0.8);
    EXPECT_NEAR(chest->transform()->localScale().x, 0.7f, 1e-3f);
    Seconds(0.8);
    EXPECT_NEAR(chest->transform()->localScale().x, 1.f, 1e-3f) << "and back";
    // The cloud has been drifting during the 1.6 s of pulse checks, so only the rest of its 5 s is
    // left to run.
    Seconds(5 - 1.6);
    EXPECT_NEAR(cloud->transform()->position().x, 13, 1e-3f);
    Seconds(5);
    EXPECT_NEAR(cloud->transform()->position().x, 10, 1e-3f) << "and back";

    Time::timeScale(0);
    const float x = cloud->transform()->position().x;
    // Ten seconds have passed, six full pulses of 1.6 s and 0.4 s more. Another 0.4 s therefore
    // brings the pulse to its smallest, 0.7, if it ignores the pause.
    Seconds(0.4);
    EXPECT_EQ(cloud->transform()->position().x, x) << "paused";
    EXPECT_NEAR(chest->transform()->localScale().x, 0.7f, 1e-3f) << "the pulse beats on";
    Time::timeScale(1);
}

TEST_F(SceneryTest, ASpinTurnsAboutItsOwnAxesAndABillboardFacesTheCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->eulerAngles(Vec3(40, 30, 0));
    GameObject* banner = GameObject::Create("banner");
    banner->AddComponent<BillBoard>();
    GameObject* mill = GameObject::Create("mill");
    mill->transform()->eulerAngles(Vec3(0, 90, 0));
    auto* spin = mill->AddComponent<AxisSpin>();
    // The rate is in degrees per second, so one second gives the quarter turn checked below.
    spin->rotate_z = 90;
    Seconds(1);
    const Quat want = cam->transform()->rotation(), got = banner->transform()->rotation();
    // A quaternion and its negative are the same rotation, so the dot product may come out near 1
    // or -1; only its size matters.
    EXPECT_NEAR(std::abs(glm::dot(want, got)), 1, 1e-5f);
    // A quarter turn about its own forward axis, which points along world x.
    EXPECT_NEAR(mill->transform()->forward().x, 1, 1e-3f);
    // The mill starts with its up axis vertical; after a quarter turn about its forward axis that
    // axis lies flat.
    EXPECT_NEAR(mill->transform()->up().y, 0, 1e-3f);
}

// A board keeps the camera's rotation through every change that turns either of them: the camera or
// its rig, the board's parent, a new parent, someone else turning the board, another main camera.
TEST_F(SceneryTest, ABillboardFollowsEveryTurnOfTheCameraOrOfItsOwnParents) {
    GameObject* rig = GameObject::Create("rig");
    GameObject* cam = GameObject::Create("Main Camera", rig->transform());
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->eulerAngles(Vec3(40, 30, 0));
    GameObject* home = GameObject::Create("home");
    home->transform()->eulerAngles(Vec3(0, 70, 10));
    GameObject* other = GameObject::Create("other");
    other->transform()->eulerAngles(Vec3(15, -20, 0));
    GameObject* banner = GameObject::Create("banner", home->transform());
    banner->AddComponent<BillBoard>();
    GameObject* second = nullptr;
    // The steps are not independent: each acts on what the earlier ones left. The change of main
    // camera comes last because the expected rotation is taken from `second` once it exists.
    const std::pair<const char*, std::function<void()>> turns[] = {
        {"still", [] {}},
        {"the camera turns", [&] { cam->transform()->Rotate(Vec3(0, 12, 0)); }},
        {"its rig turns", [&] { rig->transform()->Rotate(Vec3(5, 0, 0)); }},
        {"the camera only moves", [&] { cam->transform()->Translate(Vec3(1, 2, 3)); }},
        {"the parent turns", [&] { home->transform()->Rotate(Vec3(0, -25, 0)); }},
        {"a new parent", [&] { banner->transform()->SetParent(other->transform(), false); }},
        {"turned by someone else", [&] { banner->transform()->localRotation(Euler(0, 45, 0)); }},
        {"another main camera",
         [&] {
             // The old camera gives up the tag before the new one takes it, so two cameras never
             // carry it together.
             cam->tag = "Untagged";
             second = GameObject::Create("Second");
             second->tag = "MainCamera";
             second->AddComponent<Camera>();
             second->transform()->eulerAngles(Vec3(60, -40, 0));
         }},
    };
    for (const auto& [what, turn] : turns) {
        SCOPED_TRACE(what);
        turn();
        // One frame is all the board gets, so it may not lag behind the turn.
        Frames(1);
        const Quat want = (second ? second : cam)->transform()->rotation();
        EXPECT_NEAR(std::abs(glm::dot(want, banner->transform()->rotation())), 1, 1e-5f);
    }
}

}  // namespace
}  // namespace qv
