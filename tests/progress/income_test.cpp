/*
 * Tests the pot of diamonds that fills while the game is played or left. OfflineTimeManager
 * measures the time since "LastTime", and OnHookIncome adds it to the amount banked in
 * "OnlineRevenue" and then runs its own timer. Both run at 12 diamonds an hour up to 72. The store
 * must be prepared before Launch, which rebuilds the objects but keeps the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/device/lifecycle.h"
#include "progress/offline_time_manager.h"
#include "progress/on_hook_income.h"
#include "progress_fixture.h"

namespace qv {
namespace {

class IncomeTest : public test::ProgressTest {
protected:
    Ref<GameObject> img, imgs;
    Ref<Animator> animator;

    /// A launch: the recorder measures the time away, then the pot starts on the hub's first frame.
    OnHookIncome& Launch() {
        // Restart drops the objects of an earlier launch, so references from before it must not be
        // used again.
        Restart();
        {
            // The pot gets its pictures and animator inside this scope, before the frame below on
            // which it starts.
            Engine::BuildScope scope;
            GameObject::Create("OfflineTimeManager")->AddComponent<OfflineTimeManager>();
            auto* pot = GameObject::Create("OnHookIncome")->AddComponent<OnHookIncome>();
            GameObject* chest = GameObject::Create("chest");
            img = GameObject::Create("img", chest->transform());
            imgs = GameObject::Create("imgs", chest->transform());
            animator = chest->AddComponent<Animator>();
            pot->img = img;
            pot->imgs = imgs;
            pot->animator = animator;
        }
        Frames(1);
        return *OnHookIncome::_onHookIncome.get();
    }
    /// The game was last left `seconds` ago.
    static void LeftAgo(double seconds) {
        // The moment is stored as whole Unix seconds in decimal text. A negative argument puts it
        // in the future, like a clock that was set back.
        Store::SetString("LastTime", std::to_string(static_cast<int64_t>(Clock::UnixSeconds() - seconds)));
    }
    // The first animator flag that is set names the picture, then the active images are added, as
    // in "two+img". A "?" means that none of the three flags is set.
    std::string Picture() const {
        std::string s = animator->GetBool("one") ? "one" : animator->GetBool("two") ? "two" : animator->GetBool("three") ? "three" : "?";
        return s + (img->activeSelf() ? "+img" : "") + (imgs->activeSelf() ? "+imgs" : "");
    }
};

struct AwayCase {
    const char* label;
    double awaySeconds;  // < 0: no "LastTime"
    float banked;
    float num;
    const char* picture;
    bool grows;
};

// Two hours earn 24 and ten hours would earn 120, cut to 72. A banked 30 plus one hour gives 42,
// and 70 plus 12 is cut from 82 to 72.
TEST_F(IncomeTest, TimeAwayFillsThePotAtLaunch) {
    const AwayCase cases[] = {
        {"first launch", -1, 0, 0, "one", true},
        {"away 2 h: 24 is not above 24", 2 * 3600, 0, 24, "one", true},
        {"away 10 h: full at once", 10 * 3600, 0, 72, "three+img+imgs", false},
        {"banked 30, away 1 h", 3600, 30, 42, "two+img", true},
        {"away 1 s earns nothing", 1, 5, 5, "one", true},
        {"a clock set back an hour takes nothing", -3600, 30, 30, "two+img", true},
        {"banked 70, away 1 h: full", 3600, 70, 72, "three+img+imgs", false},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.label);
        Store::DeleteAll();
        // Only exactly -1 leaves "LastTime" absent. The -3600 case is written and lies an hour
        // ahead of the clock.
        if (c.awaySeconds != -1) LeftAgo(c.awaySeconds);
        if (c.banked > 0) Store::SetFloat("OnlineRevenue", c.banked);
        OnHookIncome& pot = Launch();
        EXPECT_NEAR(pot.num, c.num, 1e-3);
        EXPECT_EQ(Picture(), c.picture);
        Frames(60 * 30);  // half a minute of play
        // Thirty seconds earn 30 / 300 = 0.1, so a rise above 0.09 shows a running pot. A full pot
        // must not rise.
        EXPECT_EQ(pot.num > c.num + 0.09f, c.grows) << pot.num;
        EXPECT_LE(pot.num, 72);
    }
}

TEST_F(IncomeTest, PlayFillsOneDiamondInFiveMinutesAndStopsAtFull) {
    OnHookIncome& pot = Launch();
    Frames(60 * 300 + 1);
    EXPECT_NEAR(pot.num, 1, 1e-3);
    EXPECT_EQ(pot.Payable(), 1);
    EXPECT_FALSE(Store::HasKey("OnlineRevenue")) << "play writes nothing until the game is left";
    Time::timeScale(0);
    Frames(600);
    EXPECT_NEAR(pot.num, 1, 1e-3) << "a pause stops the pot";
    Time::timeScale(1);
    // The timer counts in diamonds, not seconds. Two minutes would add 0.4 and reach 72.3, so both
    // values must stop at 72.
    pot.timer = 71.9f;
    Frames(60 * 120);
    EXPECT_FLOAT_EQ(pot.num, 72);
    EXPECT_LE(pot.timer, 72.f);
}

// Going to the background moves the timer's part into the store and sets the timer to 0, while the
// shown amount stays. If the timer were kept, its 2 diamonds would count again on return.
TEST_F(IncomeTest, LeavingAndReturningCountsTheRunningPartOnce) {
    Store::SetFloat("OnlineRevenue", 10);
    OnHookIncome& pot = Launch();
    Frames(60 * 600);  // ten minutes: 2 diamonds
    const float before = pot.num;
    EXPECT_NEAR(before, 12, 1e-2);
    Lifecycle::Reset();
    Lifecycle::EnterBackground();
    EXPECT_NEAR(Store::GetFloat("OnlineRevenue", 0), before, 1e-3) << "the running part is banked";
    EXPECT_EQ(pot.timer, 0);
    EXPECT_NEAR(pot.num, before, 1e-3);
    Clock::Advance(3600);
    Lifecycle::EnterForeground();
    EXPECT_EQ(OfflineTimeManager::Instance()->times, 3600);
    EXPECT_NEAR(pot.num, before + 12, 1e-2) << "an hour away adds 12, the banked part counts once";
    Frames(60 * 300 + 1);
    EXPECT_NEAR(pot.num, before + 13, 1e-2);

    // Quitting from the background keeps the moment the game was left.
    Lifecycle::EnterBackground();
    const std::string left = Store::GetString("LastTime");
    Clock::Advance(600);
    Lifecycle::Quit();
    // Quitting ten minutes later must not move the stored moment, or those ten minutes would earn
    // nothing.
    EXPECT_EQ(Store::GetString("LastTime"), left);
    Lifecycle::Reset();
}

TEST_F(IncomeTest, LastTimeIsTheSameInstantInAnyTimeZone) {
    Clock::Fix(1'800'000'000, 8 * 3600);  // seen at UTC+8
    Launch();
    Lifecycle::Reset();
    Lifecycle::Quit();
    // The local clock now reads eleven hours earlier than at the quit, though two hours have
    // passed. Only a stored instant free of the offset gives 7200 seconds.
    Clock::Fix(1'800'000'000 + 7200, -5 * 3600);  // two hours later, seen at UTC-5
    EXPECT_EQ(OfflineTimeManager::GetOfflineTimeToInt(TimeType::Second), 7200);
    EXPECT_EQ(OfflineTimeManager::GetOfflineTimeToInt(TimeType::Hour), 2);
    EXPECT_EQ(OfflineTimeManager::GetOfflineTimeToInt(TimeType::Minute), 120);
    EXPECT_NEAR(Launch().num, 24, 1e-3);
    Lifecycle::Reset();
}

TEST_F(IncomeTest, ADamagedStoreCountsAsNoTimeAwayAndAnEmptyPot) {
    // "12x" must not pass as 12, and the long number does not fit in 64 bits. Each bad text brings
    // exactly one warning, hence the clearing before each launch.
    for (const char* bad : {"yesterday", "", "12x", "9999999999999999999999"}) {
        SCOPED_TRACE(bad);
        Store::DeleteAll();
        Store::SetString("LastTime", bad);
        warnings.clear();
        EXPECT_EQ(Launch().num, 0);
        EXPECT_EQ(warnings.size(), 1u);
    }
    Store::DeleteAll();
    // A negative banked amount counts as 0 and must not become a debt that later income has to
    // fill.
    Store::SetFloat("OnlineRevenue", -40);
    EXPECT_EQ(Launch().num, 0);
}

TEST_F(IncomeTest, CollectingEmptiesThePotAndItFillsAgain) {
    LeftAgo(10 * 3600);
    OnHookIncome& pot = Launch();
    EXPECT_EQ(pot.Payable(), 72);
    pot.Collected();
    EXPECT_EQ(pot.num, 0);
    // The default of -1 shows that a 0 was really written. With the key left absent this would
    // read -1.
    EXPECT_EQ(Store::GetFloat("OnlineRevenue", -1), 0);
    EXPECT_EQ(Picture(), "one");
    Frames(60 * 300 + 1);
    EXPECT_NEAR(pot.num, 1, 1e-3);
}

}  // namespace
}  // namespace qv
