/*
 * Checks tween sequences by building a timeline, stepping the engine frame by frame and reading
 * the target's transform at known moments. Parts are laid end to end unless they are joined or
 * inserted at a time, and linear easing makes the expected values simple fractions. The tests also
 * cover restarting, looping and the loss of a target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

TEST_F(EngineTest, ASequencePlaysItsPartsInTurnWithWaitsAndCallbacks) {
    GameObject* go = GameObject::Create("s");
    std::vector<int> calls;
    int done = 0;
    Sequence seq = Tweens::NewSequence();
    // The timeline: x moves from 0 to 0.5 s, the wait lasts until 0.75 s, where the callback sits,
    // and the scale runs from 0.75 to 1.25 s. The joined y move starts with the scale and ends at
    // 1.0 s, where the inserted z move begins, ending at 1.25 s.
    seq.Append(Tweens::LocalMoveX(go, 1, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back(1); })
        .Append(Tweens::ScaleTo(go, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(go, 4, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, [&] { calls.push_back(0); })
        .Insert(1.0f, Tweens::LocalMoveZ(go, 2, 0.25f).SetEase(Ease::Linear));
    seq.OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    Frames(6);
    EXPECT_EQ(calls, std::vector<int>{0}) << "inserted at 0.1 s";
    // Frame 15 is 0.25 s, half of the x move; the scale must not have been touched yet.
    Frames(9);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(go->transform()->localScale().x, 1);
    Frames(30);  // 0.75 s: the wait is over and the callback ran
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    EXPECT_EQ(go->transform()->localPosition().x, 1);
    Frames(15);  // 1.0 s: the joined move is done, the scale half-way
    EXPECT_EQ(go->transform()->localPosition().y, 4);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->localPosition().z, 0, 1e-4f) << "the inserted move starts at 1.0 s";
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform()->localScale().x, 2);
    EXPECT_EQ(go->transform()->localPosition().z, 2);
    Frames(30);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(EngineTest, AKeptSequenceRestartsFromItsBeginning) {
    GameObject* go = GameObject::Create("s");
    int calls = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::ScaleTo(go, 1.1f, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleTo(go, 1.0f, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; });
    // Without auto-kill off, the finished sequence would be discarded and there would be nothing
    // left to restart.
    seq.SetAutoKill(false).SetUpdate(UpdateType::Unscaled);
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seq.IsComplete());
    seq.Restart();
    // 12 frames are 0.2 s, the end of the first part, so the restart has to replay the growth from
    // scale 1.
    Frames(12);
    EXPECT_NEAR(go->transform()->localScale().x, 1.1f, 1e-4f);
    Frames(12);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(EngineTest, ASequenceDiesWhenATargetOfItsPartsIsDestroyed) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int calls = 0;
    Sequence seq = Tweens::NewSequence();
    // b belongs to the second part, which has not started by frame 5. Losing it must still end the
    // whole sequence, including the move of a, which is alive.
    seq.Append(Tweens::LocalMoveX(a, 1, 0.5f)).Append(Tweens::LocalMoveX(b, 1, 0.5f)).AppendCallback([&] {
        ++calls;
    });
    Frames(5);
    Destroy(b);
    Frames(60);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_LT(a->transform()->localPosition().x, 1) << "stopped where it was";
}

TEST_F(EngineTest, ALoopingSequenceRewindsEachLoop) {
    GameObject* go = GameObject::Create("s");
    int steps = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(go, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++steps; });
    seq.SetLoops(3);
    Frames(45);
    // A loop takes 30 frames, so frame 45 is half-way through the second one. The value 0.5 shows
    // that x went back to 0 instead of running on to 1.5.
    EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-4f);
    Frames(45);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(go->transform()->localPosition().x, 1);
}

}  // namespace
}  // namespace qv
