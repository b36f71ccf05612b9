// The small components of the loading screens and the ladder: the lock after level 21, the
// decoration that crosses the screen once, and the spinner that turns during a pause.
#include <gtest/gtest.h>

#include <cmath>

#include "flow_fixture.h"
#include "menu/fail_wait.h"
#include "menu/transitions.h"
#include "menu/unlock.h"
#include "platform/core/time.h"

namespace qv {
namespace {

using MotionTest = test::FlowTest;

// A missing result and a loss both keep the lock. Only the lock changes; the fence beside it stays
// in each case.
TEST_F(MotionTest, TheLockAfterLevel21OpensOnlyWhenLevel21IsWon) {
    struct Case {
        const char* stored;
        bool lockShown;
    };
    const Case cases[] = {{nullptr, true}, {"win", false}, {"lose", true}};
    for (const Case& c : cases) {
        // Removes the result of the case before, so that a null case really has no Level21 key.
        Store::DeleteAll();
        if (c.stored) Store::SetString("Level21", c.stored);
        GameObject* gate = GameObject::Create("gate");
        GameObject* fence = GameObject::Create("fence", gate->transform());
        // Created second, which makes it child 1 of the gate, the same place the lock has in the
        // hub's own gate.
        GameObject* lock = GameObject::Create("lock", gate->transform());
        gate->AddComponent<Unlock>();
        Frames(1);
        EXPECT_EQ(lock->activeSelf(), c.lockShown) << (c.stored ? c.stored : "absent");
        EXPECT_TRUE(fence->activeSelf());
        Destroy(gate);
        Frames(1);
    }
}

// The move ends 2.5 s after the start. The checks fall at 0.5, 1.5, 2.45 and 2.55 s.
TEST_F(MotionTest, TheCrossingWaitsHalfASecondTravelsForTwoAndGoes) {
    GameObject* riders = GameObject::Create("riders");
    riders->transform()->position(Vec3(-300, 50, 0));
    // pos is a distance and not a target: from -300 the move ends at -300 + 2000 = 1700.
    riders->AddComponent<Transitions>()->pos = 2000;
    // The Ref turns false when the object is destroyed, whereas the raw pointer would be left
    // dangling.
    Ref<GameObject> ref(riders);
    Seconds(0.5);
    EXPECT_EQ(riders->transform()->position().x, -300);
    Seconds(1);
    const float midway = riders->transform()->position().x;
    EXPECT_GT(midway, -300 + 1000) << "the default ease is ahead of linear halfway";
    EXPECT_LT(midway, 1700);
    Seconds(0.95);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(riders->transform()->position().x, 1700, 5) << "a frame short of the end";
    EXPECT_EQ(riders->transform()->position().y, 50);
    Seconds(0.1);
    EXPECT_FALSE(ref) << "gone once the move completes";
}

TEST_F(MotionTest, TheSpinnerKeepsTurningHalfATurnPerPeriodWhilePaused) {
    GameObject* spinner = GameObject::Create("spinner");
    // sheep is the time of a half turn in seconds, so 0.5 gives 90 degrees after 0.25 s and 270
    // after 0.75 s.
    spinner->AddComponent<FailWait>()->sheep = 0.5f;
    Time::timeScale(0);
    Frames(1);
    // Folds the angle into 0 to 360, so that a negative reading compares the same way.
    const auto z = [&] { return std::fmod(spinner->transform()->localEulerAngles().z + 360.f, 360.f); };
    Seconds(0.25);
    EXPECT_NEAR(z(), 90, 1);
    Seconds(0.5);
    EXPECT_NEAR(z(), 270, 1) << "the second half turn continues from the first";
    Seconds(0.5);
    // After 1.25 s the total is 450 degrees, which reads as 90 again.
    EXPECT_NEAR(std::fmod(z() + 360 - 90, 360.f), 0, 1) << "a third half turn is a full turn and a half";
    // The time scale is global, so it must run again for the tests that follow.
    Time::timeScale(1);
}

TEST_F(MotionTest, ASpinnerWithoutAPeriodTurnsOnceASecondAndSaysSo) {
    GameObject* spinner = GameObject::Create("spinner");
    auto* spin = spinner->AddComponent<FailWait>();
    // Set before the first frame, in which the component replaces the zero with 1 and logs it
    // once.
    spin->sheep = 0;
    Frames(1);
    EXPECT_EQ(spin->sheep, 1);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace qv
