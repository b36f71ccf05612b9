/*
 * Feeds raw device events into InputFeed and reads them back through Input after running frames.
 * Events become visible when a frame runs, so each test follows the order feed, step, read. Mouse
 * and touch mirror each other here: a click appears as a touch, and the first finger drives the
 * mouse button and position.
 */
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/input/input.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

TEST_F(EngineTest, AMouseClickIsHeldForAtLeastOneFrameAndShowsAsTouchZero) {
    InputFeed::MouseDown(0, {100, 50}, 1);
    // The release is put off by a frame, so the first frame shows the button down and the second
    // shows it up. Without that, code polling once per frame would miss a quick click.
    InputFeed::MouseUp(0, {100, 50});  // in the same frame as the press: held over
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 50));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 50));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch stays listed for the frame that reports its end and is gone in the next one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EngineTest, TouchPhasesFollowTheFingerAndTheFirstFingerDrivesTheMouse) {
    InputFeed::TouchDown(7, {10, 10});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    InputFeed::TouchDown(9, {300, 300});
    InputFeed::TouchMove(7, {20, 15});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    EXPECT_EQ(first.fingerId, 7);
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    // The finger went from (10, 10) to (20, 15), so the delta is (10, 5). With no new event in the
    // next frame it reads zero and the phase turns Stationary.
    EXPECT_EQ(first.deltaPosition, Vec2(10, 5));
    EXPECT_EQ(second.phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 15)) << "the second finger does not move the mouse";
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0));
    InputFeed::TouchUp(7, {20, 15});
    InputFeed::TouchCancel(9);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "a bad index reads an empty touch";
}

// A free function has no access to the fixture's Frames, so this drives the engine directly at 60
// steps per second.
void Step(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(1.0 / 60.0);
}

// Returns the tap count of a second tap `gap` seconds after the first one ended, `dist` pixels away.
int SecondTap(double gap, float dist, int clicks = 0) {
    // With clicks at 0 the device reports no count, and the tap count has to come from the time
    // and distance between the presses.
    InputFeed::MouseDown(0, {100, 100}, clicks ? 1 : 0);
    Step(1);
    InputFeed::MouseUp(0, {100, 100});
    Step(1);
    // The gap becomes whole frames: 0.1 s is 6 steps and 0.6 s is 36.
    Step(static_cast<int>(gap * 60));
    InputFeed::MouseDown(0, {100 + dist, 100}, clicks);
    Step(1);
    int n = Input::GetTouch(0).tapCount;
    InputFeed::MouseUp(0, {100 + dist, 100});
    // A full second of idle frames keeps this tap from pairing with the first tap of the next
    // call, as 0.6 s is already too late.
    Step(60);
    return n;
}

TEST_F(EngineTest, ADoubleClickOrAQuickSecondTapCountsTwo) {
    EXPECT_EQ(SecondTap(0.1, 0, 2), 2) << "the device's click count";
    EXPECT_EQ(SecondTap(0.1, 5), 2);
    EXPECT_EQ(SecondTap(0.6, 0), 1) << "too late";
    EXPECT_EQ(SecondTap(0.1, 200), 1) << "too far";
}

TEST_F(EngineTest, TheWheelAndTheAxesLastOneFrame) {
    InputFeed::Wheel({0, 2});
    InputFeed::MouseMove({30, 40});
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));
    // A wheel step of 2 reads as 0.2 on its axis. An axis name with no input behind it, such as
    // "Jump" here, reads 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    // The scroll amount is gone after a frame, but the mouse position is a lasting state and
    // stays.
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
}

TEST_F(EngineTest, TheBackButtonIsEscapeForOneFrameAndLeavesWhenAsked) {
    Application::ClearQuit();
    // One call yields both halves of a key press: down in the next frame, up in the one after. It
    // requests a quit only once backButtonLeavesApp is on.
    InputFeed::BackButton();
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Application::quitRequested());
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Input::backButtonLeavesApp(true);
    InputFeed::BackButton();
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuit();
}

TEST_F(EngineTest, ReleaseAllLetsEverythingGo) {
    InputFeed::TouchDown(1, {5, 5});
    InputFeed::KeyDown(KeyCode::Space);
    Frames(1);
    // Touches end as Canceled, not Ended, so a forced release can be told from a lifted finger.
    // The mouse button and keys have no such distinction and report a normal up.
    InputFeed::ReleaseAll();
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace qv
