/*
 * Checks the static haptics, clock and life cycle services, first through direct calls and, for
 * the life cycle, through a component attached to a live object. Their state outlives a test body,
 * so the tests set it at the start and put it back at the end. The clock is taken through three
 * modes: started and running on, following the system, and held until advanced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/clock.h"
#include "platform/device/haptics.h"
#include "platform/device/lifecycle.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

TEST(Haptics, PulsesCountOnlyWhileSwitchedOn) {
    Haptics::ResetCount();
    int device = 0;
    // The callback captures a local by reference, so it has to be replaced with an empty one
    // before the test returns. Of the three impacts, the middle one falls while pulses are off and
    // reaches neither the count nor the device.
    Haptics::SetDevice([&] { ++device; });
    Haptics::LightImpact();
    Haptics::enabled(false);
    Haptics::LightImpact();
    Haptics::enabled(true);
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::pulseCount(), 2u);
    EXPECT_EQ(device, 2);
    Haptics::SetDevice({});
    Haptics::ResetCount();
}

TEST(Clock, CalendarArithmeticAndText) {
    DateTime epoch{1970, 1, 1, 0, 0, 0};
    EXPECT_EQ(epoch.TotalSeconds(), 719162LL * 86400);
    EXPECT_EQ(DateTime::MinValue().TotalSeconds(), 0);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), 1) << "0001-01-01 was a Monday";
    EXPECT_EQ((DateTime{2026, 12, 23}).DayOfWeek(), 3);
    DateTime leap{2024, 2, 28, 23, 59, 30};
    EXPECT_EQ(leap.AddSeconds(60), (DateTime{2024, 2, 29, 0, 0, 30}));
    // From 20:00 on the 1st to 08:00 on the 3rd is 4 + 24 + 8 = 36 hours.
    EXPECT_EQ(SecondsBetween(DateTime{2026, 3, 1, 20, 0, 0}, DateTime{2026, 3, 3, 8, 0, 0}), 36 * 3600);

    DateTime back;
    ASSERT_TRUE(DateTime::Parse(leap.ToText(), back));
    EXPECT_EQ(back, leap);
    EXPECT_EQ(leap.ToText(), "2024-02-28 23:59:30");
    EXPECT_TRUE(DateTime::Parse(DateTime::MinValue().ToText(), back));
    // Parsing is strict about layout and calendar: February 30 is refused even in a leap year, as
    // are slashes and a T between date and time.
    for (const char* bad : {"", "2024-02-30 00:00:00", "2024/02/01 00:00:00", "2024-02-01T00:00:00", "yesterday"})
        EXPECT_FALSE(DateTime::Parse(bad, back)) << bad;
}

TEST(Clock, AStartedClockRunsOnFromItsMomentAndJumps) {
    Clock::Start(DateTime{2027, 1, 5, 8, 0, 0});
    EXPECT_TRUE(Clock::isFixed());
    const DateTime now = Clock::Now();
    EXPECT_GE(SecondsBetween(DateTime{2027, 1, 5, 8, 0, 0}, now), 0);
    EXPECT_LE(SecondsBetween(DateTime{2027, 1, 5, 8, 0, 0}, now), 1);
    const double before = Clock::UnixSecondsPrecise();
    // Spins until the reading changes, which ends only because a started clock keeps running; a
    // held clock would hang here.
    while (Clock::UnixSecondsPrecise() == before) {
    }
    EXPECT_GT(Clock::UnixSecondsPrecise(), before) << "it runs on";
    Clock::Jump(36 * 3600);
    // 08:00 on the 5th plus 36 hours is 20:00 on the 6th.
    EXPECT_EQ(Clock::Now().day, 6);
    EXPECT_EQ(Clock::Now().hour, 20);
    Clock::Jump(-2 * 86400);
    EXPECT_EQ(Clock::Now().day, 4);

    // A jump of the system clock keeps the instant's zone and moves it.
    Clock::Unfix();
    const int64_t system = Clock::UnixSeconds();
    Clock::Jump(3600);
    EXPECT_NEAR(static_cast<double>(Clock::UnixSeconds() - system), 3600, 2);
    Clock::Unfix();
}

TEST(Clock, AFixedClockHoldsAndMovesOnlyWhenAdvanced) {
    Clock::Fix(1'766'448'000, 8 * 3600);  // 2025-12-23 00:00 UTC, seen at UTC+8
    EXPECT_EQ(Clock::Now(), (DateTime{2025, 12, 23, 8, 0, 0}));
    Clock::Advance(16 * 3600 + 1);
    EXPECT_EQ(Clock::Now(), (DateTime{2025, 12, 24, 0, 0, 1}));
    Clock::Fix(DateTime{2026, 1, 1, 12, 0, 0});
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 1, 1, 12, 0, 0}));
    // Noon seen at UTC+8, the offset given to the earlier Fix, is 04:00 UTC, hence the 8 hours
    // taken off.
    EXPECT_EQ(Clock::UnixSeconds(), 1'767'268'800 - 8 * 3600);
    Clock::Unfix();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_GT(Clock::UnixSeconds(), 1'700'000'000);
}

// Writes each notice to a log owned by the test. The pointer must be set before the first notice,
// since the hooks use it unchecked.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(EngineTest, LifeCycleNoticesReachComponentsInOrderAndOnce) {
    Lifecycle::Reset();
    std::vector<std::string> log;
    GameObject::Create("l")->AddComponent<Listener>()->log = &log;
    Lifecycle::EnterBackground();
    Lifecycle::EnterBackground();
    Lifecycle::EnterForeground();
    Lifecycle::EnterForeground();
    Lifecycle::Focus(false);
    Lifecycle::Focus(true);
    Lifecycle::Quit();
    Lifecycle::Quit();
    // Going to the background gives blur then pause, and coming back gives resume then focus. The
    // repeated calls and the second Quit add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "blur", "focus", "quit"}));
    Lifecycle::Reset();
}

}  // namespace
}  // namespace qv
