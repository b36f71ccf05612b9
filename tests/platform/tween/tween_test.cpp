/*
 * Checks single tweens from creation to disposal: values at given frames, easing, delays, loops,
 * pausing, restarting and killing. The fixture advances the engine at 60 frames per second unless
 * a test passes another step, so durations turn into frame counts and linear easing gives exact
 * fractions. A Tween is a handle that may outlive what it refers to, and many tests check that a
 * stale one does nothing. Others check that a tween ends together with its target or linked
 * object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

GameObject* Obj(Vec3 localPos = Vec3(0), Vec3 scale = Vec3(1)) {
    GameObject* go = GameObject::Create("t");
    go->transform()->localPosition(localPos);
    go->transform()->localScale(scale);
    return go;
}

TEST(Ease, EndpointsAndTheBackOvershoot) {
    // The back curves leave the range from 0 to 1. In-back mirrors out-back: 1 - 1.0876975 =
    // -0.0876975, and the in-out form passes through 0.5 in the middle.
    struct Case {
        Ease ease;
        float at, expect;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.at), c.expect, 1e-5f) << static_cast<int>(c.ease);
        // These hold for each curve in the table, so a tween starts and ends exactly on its values
        // even when its curve overshoots on the way.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // Out-back passes its target before settling: the pop-up "overshoot".
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.f));
    EXPECT_GT(peak, 1.09f);
}

TEST_F(EngineTest, ValuesAtGivenTimesAndCompletionOnTheFrameItsTimeHasPassed) {
    GameObject* go = Obj(Vec3(0), Vec3(1));
    int completions = 0;
    // 0.3 s is 18 frames: frame 9 is half-way and frame 17 is still short of the end.
    Tween t = Tweens::ScaleTo(go, Vec3{0}, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(9);
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);
    Frames(8);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);  // frame 18: 0.3 s have passed
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go->transform()->localScale(), Vec3(0));
    EXPECT_FALSE(t.IsActive()) << "discarded once complete by default";
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(EngineTest, DefaultEaseAndAxisMovesLeaveTheOtherAxesAlone) {
    GameObject* go = Obj(Vec3(0, 7, 3));
    Tweens::LocalMoveX(go, 10, 1.0f);
    Frames(30);
    // Out-quad gives 0.75 at half time, so x is 7.5 here, where a linear move would be at 5.
    EXPECT_NEAR(go->transform()->localPosition().x, 10 * Evaluate(kDefaultEase, 0.5f), 1e-3f);
    EXPECT_EQ(go->transform()->localPosition().y, 7);
    EXPECT_EQ(go->transform()->localPosition().z, 3);
}

// The battle's pause menu: built paused at start, kept, replayed in real time while the game is frozen.
TEST_F(EngineTest, AKeptPausedTweenRestartsFromTheStartItCapturedFirstEvenDuringAPause) {
    GameObject* menu = Obj(Vec3(0, 1500, 0));
    Tween open = Tweens::LocalMoveY(menu, 0, 0.8f)
                     .SetEase(Ease::OutBack)
                     .SetAutoKill(false)
                     .SetUpdate(UpdateType::Unscaled)
                     .Pause();
    Frames(10);
    EXPECT_EQ(menu->transform()->localPosition().y, 1500) << "created paused";
    menu->transform()->localPosition(Vec3(0, 1200, 0));  // moved before the tween first ran
    // With game time frozen, progress below can come only from the unscaled update.
    Time::timeScale(0);
    open.Restart();
    Frames(24);  // 0.4 s of real time
    // The start was captured when the tween first ran, as 1200 and not the 1500 at creation.
    // Out-back at half time is about 1.0877, so y is about -105, already past its target of 0.
    EXPECT_NEAR(menu->transform()->localPosition().y, 1200 - 1200 * Evaluate(Ease::OutBack, 0.5f), 0.05f);
    Frames(24);
    EXPECT_TRUE(open.IsComplete());
    EXPECT_TRUE(open.IsActive()) << "kept after completion";
    EXPECT_EQ(menu->transform()->localPosition().y, 0);

    // Moved away on purpose: a restart that captured its start afresh would begin at 300.
    menu->transform()->localPosition(Vec3(0, 300, 0));
    open.Restart();
    EXPECT_EQ(menu->transform()->localPosition().y, 1200) << "a restart rewinds to the captured start";
    Frames(48);
    EXPECT_EQ(menu->transform()->localPosition().y, 0);
}

TEST_F(EngineTest, GameTimeTweensFreezeAtTimeScaleZeroWhileRealTimeTweensRun) {
    GameObject* game = Obj();
    GameObject* real = Obj();
    Tweens::LocalMoveX(game, 1, 0.5f).SetEase(Ease::Linear);
    Tween r = Tweens::LocalMoveX(real, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    Time::timeScale(0);
    Frames(30);
    EXPECT_EQ(game->transform()->localPosition().x, 0);
    EXPECT_EQ(real->transform()->localPosition().x, 1);
    EXPECT_FALSE(r.IsActive());
    Time::timeScale(1);
    // The game tween lost no time while frozen: 15 frames are 0.25 s, half of its duration.
    Frames(15);
    EXPECT_NEAR(game->transform()->localPosition().x, 0.5f, 1e-4f);
}

// The delay takes 30 frames and the move another 30. After the restart, 29 + 16 = 45 frames are
// the full delay plus half of the move.
TEST_F(EngineTest, RestartReplaysTheDelay) {
    GameObject* go = Obj();
    Tween t = Tweens::LocalMoveX(go, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    Frames(29);
    EXPECT_EQ(go->transform()->localPosition().x, 0);
    Frames(31);
    EXPECT_EQ(go->transform()->localPosition().x, 1);
    t.Restart();
    EXPECT_EQ(go->transform()->localPosition().x, 0) << "rewound";
    Frames(29);
    EXPECT_EQ(go->transform()->localPosition().x, 0) << "waiting in the delay again";
    Frames(16);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(EngineTest, LoopsRestartYoyoAndIncremental) {
    GameObject* pulse = Obj();
    GameObject* steps = Obj();
    GameObject* again = Obj();
    // Yoyo turns back at each end: up to 1.1 at frame 60, down to 1 at frame 120, and up again.
    Tweens::ScaleTo(pulse, 1.1f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Each incremental loop goes on from where the last one ended, so three loops of 1 finish at 3
    // on frame 90.
    Tween inc = Tweens::LocalMoveX(steps, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    int stepDone = 0, done = 0;
    Tweens::LocalMoveX(again, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnStepComplete([&] { ++stepDone; })
        .OnComplete([&] { ++done; });
    // Frames are counted from the start of the test. At frame 30 the restarting tween reads 0
    // because its second loop has just begun; at frame 60 it has no further loop and stays at 1.
    struct Probe {
        int frames;
        float pulse, steps, again;
    } probes[] = {{15, 1.025f, 0.5f, 0.5f}, {30, 1.05f, 1, 0}, {45, 1.075f, 1.5f, 0.5f}, {60, 1.1f, 2, 1},
                  {90, 1.05f, 3, 1},        {120, 1.0f, 3, 1},  {150, 1.05f, 3, 1}};
    int at = 0;
    for (const Probe& p : probes) {
        // Steps by the difference from the last probe, so the rows must be in ascending order.
        Frames(p.frames - at);
        at = p.frames;
        EXPECT_NEAR(pulse->transform()->localScale().x, p.pulse, 1e-3f) << "frame " << p.frames;
        EXPECT_NEAR(steps->transform()->localPosition().x, p.steps, 1e-3f) << "frame " << p.frames;
        EXPECT_NEAR(again->transform()->localPosition().x, p.again, 1e-3f) << "frame " << p.frames;
    }
    EXPECT_FALSE(inc.IsActive());
    // A step completes at the end of every loop, the last included, while OnComplete runs once for
    // the whole tween.
    EXPECT_EQ(stepDone, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(EngineTest, RotationsTakeTheShortWayOrTurnAsFarAsAsked) {
    GameObject* dial = Obj();
    GameObject* spin = Obj();
    dial->transform()->localEulerAngles(Vec3(0, 0, 350));
    // The short way from 350 to 10 is 20 degrees forward through 360; going by the plain numbers
    // would turn 340 degrees back.
    Tweens::LocalRotateZ(dial, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::RotateBy(spin, Vec3(0, 0, 360), 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Frames(30);
    EXPECT_NEAR(dial->transform()->localEulerAngles().z, 0, 1e-2f) << "350 -> 10 passes through 0";
    Frames(45);  // 1.25 s
    EXPECT_NEAR(dial->transform()->localEulerAngles().z, 10, 1e-2f);
    // 75 frames are 1.25 turns, or 450 degrees, which reads as 90.
    EXPECT_NEAR(spin->transform()->localEulerAngles().z, 90, 1e-2f);
}

TEST_F(EngineTest, PausePlayCompleteAndKill) {
    GameObject* a = Obj();
    GameObject* b = Obj();
    int doneB = 0;
    Tween ta = Tweens::LocalMoveX(a, 1, 1.0f).SetEase(Ease::Linear);
    Tween tb = Tweens::LocalMoveX(b, 1, 1.0f).OnComplete([&] { ++doneB; });
    Frames(30);
    ta.Pause();
    Frames(30);
    // Half-way after 30 frames and still there after 30 more, so time spent paused does not count.
    EXPECT_NEAR(a->transform()->localPosition().x, 0.5f, 1e-4f);
    ta.Play();
    Frames(30);
    EXPECT_EQ(a->transform()->localPosition().x, 1);
    tb.Kill(true);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(b->transform()->localPosition().x, 1);
    EXPECT_FALSE(tb.IsActive());
    // The tween behind tb has gone, yet its handle may still be called.
    tb.Restart();  // stale: harmless
    tb.Kill();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineTest, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    GameObject* go = Obj();
    // 0.1 s is 6 frames, so the tween is finished and its slot is free after 10.
    Tween old = Tweens::LocalMoveX(go, 1, 0.1f);
    Frames(10);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = Tweens::LocalMoveY(go, 1, 1.0f);
    EXPECT_EQ(fresh.index(), old.index()) << "the slot is reused";
    // Both handles hold the same index, so something besides the index must tell them apart, or
    // these calls would pause and kill the new tween.
    old.Pause();
    old.Kill();
    EXPECT_TRUE(fresh.IsPlaying());
}

// Serves as a tween target and keeps the values that setters hand over, in order.
struct Probe : Component {
    std::vector<float> sets;
};

TEST_F(EngineTest, ADestroyedTargetStopsTheTweenWithoutTouchingItOrCompletingIt) {
    auto* probe = GameObject::Create("p")->AddComponent<Probe>();
    GameObject* mover = Obj();
    // The setter holds a Ref and not a bare pointer, so it can test whether the component is still
    // there before writing to it.
    Ref<Probe> ref(probe);
    int completions = 0;
    Tween t = Tweens::To(
                  probe, [] { return Vec4(0); },
                  [ref](const Vec4& v) {
                      if (ref) ref->sets.push_back(v.x);
                  },
                  Vec4(1), 0.5f)
                  .OnComplete([&] { ++completions; });
    Tween m = Tweens::LocalMoveX(mover, 5, 0.5f).OnComplete([&] { ++completions; });
    Frames(3);
    // Read before the destroy, as the component must not be used afterwards. The setter runs once
    // per frame, which gives 3 values.
    size_t before = probe->sets.size();
    Destroy(probe);  // pending until the end of the frame: already off limits
    Destroy(mover);
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(m.IsActive());
    // Runs well past the 0.5 s duration, so a tween that had merely been held up would complete
    // here and be counted.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(before, 3u);
}

// Goes through all 12 combinations of two idle states, three kinds of owner and two ways to
// destroy. Neither a paused nor a finished tween is being advanced, so its end must come from the
// loss of the object and not from its own progress.
TEST_F(EngineTest, PausedAndKeptTweensDieWithTheirTargetOrLinkAsTheObjectGoes) {
    enum class State { Paused, KeptComplete };
    enum class Owner { Target, ComponentTarget, Link };
    for (State state : {State::Paused, State::KeptComplete})
        for (Owner owner : {Owner::Target, Owner::ComponentTarget, Owner::Link})
            for (bool immediate : {false, true}) {
                SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(state) << " owner "
                                                << static_cast<int>(owner) << " immediate " << immediate);
                // Starts each combination with a clean engine, so that the ActiveCount check below
                // sees this round's tween alone.
                Engine::Get().Reset();
                GameObject* doomed = Obj();
                GameObject* stays = Obj();
                auto* probe = doomed->AddComponent<Probe>();
                int completions = 0;
                // With Link the tween moves stays but depends on doomed, so it must die although
                // its target lives on.
                Tween t = owner == Owner::Target ? Tweens::LocalMoveX(doomed, 1, 0.1f)
                          : owner == Owner::Link ? Tweens::LocalMoveX(stays, 1, 0.1f).SetLink(doomed)
                                                 : Tweens::To(
                                                       probe, [] { return Vec4(0); }, [](const Vec4&) {}, Vec4(1),
                                                       0.1f);
                t.SetAutoKill(false).OnComplete([&] { ++completions; });
                if (state == State::Paused) t.Pause();
                // More than the 6 frames the tween needs, so the one that is not paused reaches
                // its end and is kept.
                Frames(10);
                ASSERT_TRUE(t.IsActive());
                ASSERT_EQ(t.IsComplete(), state == State::KeptComplete);
                // Forgets the regular completion of the kept tween; from here on none may be
                // added.
                completions = 0;
                if (immediate) {
                    // The checks follow with no frame between, so the tween must be gone by the
                    // time this call returns.
                    Engine::Get().DestroyImmediate(doomed);  // no tween step in between
                } else {
                    Destroy(doomed);
                    Frames(1);
                }
                EXPECT_FALSE(t.IsActive());
                EXPECT_EQ(Tweens::ActiveCount(), 0);
                // Depending on the case, stays may already have been moved, so the position is
                // compared with this reading and not with a fixed number.
                const float x = stays->transform()->localPosition().x;
                t.Restart();
                Frames(10);
                EXPECT_EQ(stays->transform()->localPosition().x, x) << "a dead tween moves nothing";
                EXPECT_EQ(completions, 0);
            }
}

TEST_F(EngineTest, AFloatGoesFromAValueToAValueThroughItsSetter) {
    auto* owner = GameObject::Create("o")->AddComponent<Probe>();
    Ref<Probe> ref(owner);
    Tweens::Float(owner, 10, 20, 1.0f, [ref](float v) {
        if (ref) ref->sets.push_back(v);
    }).SetEase(Ease::Linear);
    Frames(60);
    ASSERT_EQ(owner->sets.size(), 60u);
    // Index 29 is the 30th frame, 0.5 s, half-way from 10 to 20. The first entry is already one
    // frame in, so the start value itself is not among them.
    EXPECT_NEAR(owner->sets[29], 15, 1e-3f);
    EXPECT_EQ(owner->sets.back(), 20);
}

TEST_F(EngineTest, ACallbackThatKillsItsOwnTweenStopsTheLoopAtOnce) {
    GameObject* go = Obj();
    int steps = 0;
    // Declared before the assignment because the callback captures it by reference and reads it
    // only when it runs.
    Tween t;
    t = Tweens::LocalMoveX(go, 1, 0.1f).SetLoops(-1).SetUpdate(UpdateType::Unscaled).OnStepComplete([&] {
        if (++steps == 2) t.Kill();
    });
    // One frame of a full second holds ten loops of 0.1 s. Without an immediate stop the callback
    // would go on being called after the kill.
    Frames(1, 1.0);  // ten loop ends in one step
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(EngineTest, TweensCreatedDuringAStepWaitForTheNextFrame) {
    GameObject* a = Obj();
    GameObject* b = Obj();
    Tween second;
    // The second tween is created inside the callback on frame 6, while tweens are being stepped.
    // It must not move in that same step, so its 30 frames end exactly at 1.
    Tweens::LocalMoveX(a, 1, 0.1f).OnComplete([&] { second = Tweens::LocalMoveX(b, 1, 0.5f).SetEase(Ease::Linear); });
    Frames(6);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(b->transform()->localPosition().x, 0);
    Frames(30);
    EXPECT_EQ(b->transform()->localPosition().x, 1) << "0.5 s counted from the frame after its creation";
}

// Creates its tween from Start, inside a running frame, unlike the tests that create theirs
// between frames.
struct Starter : Component {
    Tween tween;
    void Start() override { tween = Tweens::LocalMoveX(this, 1, 0.5f).SetEase(Ease::Linear); }
};

TEST_F(EngineTest, ATweenStartedInAFrameCountsTimeFromTheNextOne) {
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    // The duration of 0.5 s is 30 frames, but the frame in which Start ran does not count, so the
    // tween ends on frame 31.
    Frames(30);
    EXPECT_TRUE(s->tween.IsActive());
    Frames(1);
    EXPECT_FALSE(s->tween.IsActive());
    EXPECT_EQ(s->transform()->localPosition().x, 1);
}

TEST_F(EngineTest, KillByTargetReachesTheObjectsTweens) {
    GameObject* a = Obj();
    GameObject* b = Obj();
    Tweens::LocalMoveX(a, 1, 1.0f);
    Tweens::ScaleTo(a, 2.0f, 1.0f);
    Tween kept = Tweens::LocalMoveX(b, 1, 1.0f);
    // Returns the number of tweens killed. Both go before their first step, so a stays at 0, and
    // the tween on b is left alone.
    EXPECT_EQ(Tweens::Kill(a), 2);
    Frames(2);
    EXPECT_EQ(a->transform()->localPosition().x, 0);
    EXPECT_TRUE(kept.IsActive());
}

}  // namespace
}  // namespace qv
