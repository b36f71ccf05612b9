/*
 * Checks coroutines and delayed calls that belong to a component, by recording the frame numbers
 * at which they run. The fixture steps the engine by whole frames at 60 per second, so a wait in
 * seconds turns into an exact frame count. The tests cover game time against real time, stopping
 * and pausing, and the rule that nothing runs for an owner that has been destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/time.h"
#include "platform/time/invoke.h"
#include "platform/time/routine.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

struct Host : Component {
    std::vector<uint64_t> marks;  // frame numbers at which steps ran
    // Waits first and marks afterwards, so nothing is recorded at the start and count passes give
    // count marks. With seconds at 0 it resumes once per frame.
    Routine Every(double seconds, int count, bool real) {
        for (int i = 0; i < count; ++i) {
            if (real) co_await WaitForSecondsRealtime(seconds);
            else co_await WaitForSeconds(seconds);
            marks.push_back(Time::frameCount());
        }
    }
    void Tick() { marks.push_back(Time::frameCount()); }
};

TEST_F(EngineTest, AWaitEndsOnTheFirstFrameAtWhichItsTimeHasPassed) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    StartCoroutine(h, h->Every(0.05, 3, false));
    Frames(9);
    // 0.05 s is 3 frames, and each new wait starts on the frame where the last one ended, so the
    // marks do not drift.
    EXPECT_EQ(h->marks, (std::vector<uint64_t>{3, 6, 9})) << "at 60 fps a 0.05 s wait ends on the third frame";
}

TEST_F(EngineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsRun) {
    auto* g = GameObject::Create("g")->AddComponent<Host>();
    auto* r = GameObject::Create("r")->AddComponent<Host>();
    StartCoroutine(g, g->Every(0.1, 1, false));
    StartCoroutine(r, r->Every(0.1, 1, true));
    Time::timeScale(0);
    Frames(30);
    EXPECT_TRUE(g->marks.empty());
    EXPECT_EQ(r->marks.size(), 1u);
    Time::timeScale(1);
    // The game-time wait made no progress while frozen, so it still needs its full 0.1 s, which is
    // 6 frames.
    Frames(6);
    EXPECT_EQ(g->marks.size(), 1u);
}

// NextFrame ends on frame 1 and the wait whose condition already holds on frame 2. The last wait
// stays closed through frame 7 and ends on frame 8, the first after open is set.
TEST_F(EngineTest, NextFrameAndWaitUntilResumeOnALaterFrameEvenAtTimeScaleZero) {
    struct Stepper : Component {
        std::vector<uint64_t> marks;
        bool open = true;
        Routine Run() {
            co_await NextFrame();
            marks.push_back(Time::frameCount());
            co_await WaitUntil([this] { return open; });  // already true: still waits for a frame
            marks.push_back(Time::frameCount());
            open = false;
            co_await WaitUntil([this] { return open; });
            marks.push_back(Time::frameCount());
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    Time::timeScale(0);  // neither wait counts game time
    StartCoroutine(s, s->Run());
    EXPECT_TRUE(s->marks.empty()) << "the first step runs at once, up to its first wait";
    Frames(2);
    EXPECT_EQ(s->marks, (std::vector<uint64_t>{1, 2}));
    Frames(5);
    s->open = true;
    Frames(1);
    EXPECT_EQ(s->marks, (std::vector<uint64_t>{1, 2, 8}));
    EXPECT_EQ(RunningRoutineCount(), 0u);
}

TEST_F(EngineTest, RoutinesStopWhenStoppedOrWhenTheirOwnerGoes) {
    auto* a = GameObject::Create("a")->AddComponent<Host>();
    auto* b = GameObject::Create("b")->AddComponent<Host>();
    RoutineHandle ha = StartCoroutine(a, a->Every(0.0, 100, false));
    StartCoroutine(b, b->Every(0.0, 100, false));
    Frames(2);
    StopCoroutine(ha);
    // The handle may be used after its routine has gone; a second stop has no effect.
    StopCoroutine(ha);  // stale: harmless
    EXPECT_FALSE(IsRunning(ha));
    Destroy(b->gameObject());
    Frames(3);
    EXPECT_EQ(a->marks.size(), 2u);
    // Covers both endings: one routine was stopped through its handle, the other went with its
    // destroyed object.
    EXPECT_EQ(RunningRoutineCount(), 0u);
}

// An inactive object suspends its routine without ending it: the five frames add no mark, and the
// next active frame continues the loop.
TEST_F(EngineTest, RoutinesPauseWhileTheirObjectIsInactive) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    StartCoroutine(h, h->Every(0.0, 100, false));
    Frames(1);
    h->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(h->marks.size(), 1u);
    h->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(h->marks.size(), 2u);
}

TEST_F(EngineTest, DelayedCallsFireOnceRepeatAndCancel) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Invoke(h, "Tick", 3.0, &Host::Tick);
    EXPECT_TRUE(IsInvoking(h, "Tick"));
    // 3 s is 180 frames, so the call must still be pending on frame 179.
    Frames(179);
    EXPECT_TRUE(h->marks.empty());
    Frames(1);
    EXPECT_EQ(h->marks, std::vector<uint64_t>{180});
    EXPECT_FALSE(IsInvoking(h, "Tick"));

    h->marks.clear();
    // The first call comes after 0.5 s and the next 0.5 s later, on frames 30 and 60 of this
    // stretch.
    InvokeRepeating(h, "Tick", 0.5, 0.5, &Host::Tick);
    Frames(60);
    EXPECT_EQ(h->marks.size(), 2u);
    CancelInvoke(h, "Tick");
    Frames(60);
    EXPECT_EQ(h->marks.size(), 2u);
}

TEST_F(EngineTest, DelayedCallOfADestroyedOwnerNeverRuns) {
    // Due in the very frame of the destroy (freed only at its end), or later; owner object or component.
    struct Case {
        double delay;
        bool componentOnly;
    };
    for (Case c : {Case{0.1, false}, Case{0.0, false}, Case{0.0, true}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << (c.componentOnly ? " component" : " object"));
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        bool ran = false;
        Invoke(h, "x", c.delay, [&] { ran = true; });
        // Destroying the component alone leaves its object alive, so the call must be tied to the
        // component itself.
        if (c.componentOnly) Destroy(h);
        else Destroy(h->gameObject());
        // Well past the longest delay of 0.1 s, which is 6 frames.
        Frames(20);
        EXPECT_FALSE(ran);
    }
}

}  // namespace
}  // namespace qv
