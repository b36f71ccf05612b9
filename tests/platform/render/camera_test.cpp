/*
 * Checks a camera's screen rays, its world to screen conversions, its kept view-projection and the
 * way cameras are ordered and chosen. The fixture gives each test a 1920 by 1080 screen and one
 * tilted camera tagged MainCamera. The tests then change fields or transforms directly and query
 * at once, without running a frame, so the camera has to notice a change at the next query.
 * Expected pixels come from the camera's own matrices or from positions simple enough to work out
 * by hand.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "platform/core/screen.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

// The tolerance applies to each axis by itself, not to the distance between the points, and a miss
// on one axis still lets the others report.
void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests spell out pixels such as the centre (960, 540), so the screen size must be
        // fixed before they run.
        Screen::SetSize(1920, 1080);
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->position({3, 20, -12});
        go->transform()->eulerAngles({55, 20, 0});
        cam = go->AddComponent<Camera>();
    }
    Camera* cam = nullptr;
};

TEST_F(CameraTest, RayThroughScreenCentreFollowsForwardInBothProjections) {
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        Ray r = cam->ScreenPointToRay({960, 540});
        ExpectNear(r.direction, cam->transform()->forward(), 1e-4f, ortho ? "ortho" : "perspective");
        // The origin lies on the near plane, on the view axis.
        ExpectNear(r.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane, 1e-3f,
                   "origin");
    }
}

TEST_F(CameraTest, WorldToScreenRoundTripsAndMatchesTheMatrices) {
    const Vec3 points[] = {{0, 0, 0}, {5, 1, 3}, {-7, 0, 8}, {2, 4, -2}};
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        cam->orthographicSize = 14;
        Mat4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
        for (Vec3 p : points) {
            Vec3 s = cam->WorldToScreenPoint(p);
            // The screen point carries its depth in z. Without it a pixel would stand for a whole
            // line of world points and the round trip could not return p.
            ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f, ortho ? "ortho round trip" : "perspective round trip");
            Vec4 clip = vp * Vec4(p, 1);
            // Dividing by w gives -1 to 1 across the screen, and halving and adding 0.5 gives 0 to
            // 1: a value of 0.5 becomes 0.75, which is pixel 1440 of 1920.
            EXPECT_NEAR(s.x, (clip.x / clip.w * 0.5f + 0.5f) * 1920, 0.05f);
            EXPECT_NEAR(s.y, (clip.y / clip.w * 0.5f + 0.5f) * 1080, 0.05f);
            EXPECT_GT(clip.w, 0);
            EXPECT_LT(std::abs(clip.z / clip.w), 1) << "inside the depth range";
        }
    }
}

// The kept view-projection follows everything it is made of: a move of the camera or of its parent,
// each projection setting, the screen.
TEST_F(CameraTest, TheKeptViewProjectionFollowsEveryChangeItIsMadeOf) {
    GameObject* rig = GameObject::Create("rig");
    cam->transform()->SetParent(rig->transform(), true);
    // Each entry nudges one input relative to its present value, so it is a real change again when
    // the table runs a second time.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move", [&] { cam->transform()->Translate({1, 0, 0}); }},
        {"turn", [&] { cam->transform()->Rotate({0, 10, 0}); }},
        {"parent moves", [&] { rig->transform()->Translate({0, 0, 2}); }},
        {"projection kind", [&] { cam->orthographic = !cam->orthographic; }},
        {"size", [&] { cam->orthographicSize += 1; }},
        {"field of view", [&] { cam->fieldOfView += 5; }},
        {"near", [&] { cam->nearClipPlane += 0.1f; }},
        {"far", [&] { cam->farClipPlane += 10; }},
        {"screen width", [] { Screen::SetSize(Screen::width() + 100, Screen::height()); }},
        {"screen height", [] { Screen::SetSize(Screen::width(), Screen::height() + 100); }},
    };
    std::map<std::string_view, bool> changed;
    // Two passes are needed because the "projection kind" entry flips the mode halfway. The first
    // pass starts orthographic but reaches "size" and "field of view" in perspective, where the
    // size has no effect; the second reaches them in orthographic.
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            const Vec3 p(2, 1, 5);
            const Mat4 before = cam->ViewProjection();
            // The result is dropped on purpose: asking before the change fills whatever the camera
            // keeps, so a stale value would show up in the checks below.
            cam->WorldToScreenPoint(p);
            change();
            const Mat4 fresh = cam->ProjectionMatrix() * cam->ViewMatrix();
            EXPECT_EQ(cam->ViewProjection(), fresh);
            const Vec4 clip = fresh * Vec4(p, 1);
            EXPECT_FLOAT_EQ(cam->WorldToScreenPoint(p).x,
                            (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::width()));
            // Each change moves the view in one of the two kinds at least (a size only the orthographic).
            changed[what] = changed[what] || !(before == fresh);
        }
    }
    // Judged after both passes, since an entry may leave the matrix alone in one of them. An entry
    // without effect in either would prove nothing about the kept matrix.
    for (const auto& [what, change] : changes) EXPECT_TRUE(changed[what]) << what;
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAndScreenAxesPointRightAndUp) {
    cam->transform()->position({0, 0, 0});
    cam->transform()->eulerAngles({0, 0, 0});
    cam->orthographicSize = 10;
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 5}).y, 1080, 1e-3);
    // Half the width is the half height times the aspect: 10 * 1920 / 1080 is about 17.8 units,
    // which lands on the right edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({10 * 1920.f / 1080.f, 0, 5}).x, 1920, 1e-2);
    cam->orthographic = false;
    Vec3 right = cam->WorldToScreenPoint({1, 0, 10}), up = cam->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 960);
    EXPECT_GT(up.y, 540);
    // z is the distance along the view direction in world units, not a normalised depth.
    EXPECT_NEAR(up.z, 10, 1e-4);
}

TEST_F(CameraTest, AllCamerasDrawInDepthOrderAndMainPrefersTheTag) {
    auto* ui = GameObject::Create("ui")->AddComponent<Camera>();
    ui->depth = 5;
    auto* back = GameObject::Create("back")->AddComponent<Camera>();
    back->depth = -1;
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], back);
    EXPECT_EQ(all[2], ui);
    EXPECT_EQ(Camera::main(), cam);
    cam->enabled(false);
    // With the tagged camera disabled an untagged one takes over, here ui at depth 5 and not back
    // at depth -1.
    EXPECT_EQ(Camera::main(), ui);
}

}  // namespace
}  // namespace qv
