/*
 * Tests the 30-day sign-in calendar from hub start to payment. A start compares the stored
 * "signData" with the clock, and on a new day it clears the daily keys, opens the calendar through
 * the hub link and pays the due day without a tap. "signNum" holds the last day taken and decides
 * which reward comes next. Tests prepare the store first, then build a fresh hub and run frames
 * past the timed steps.
 */
#include "progress/sign_in.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/sign_in_btn.h"
#include "progress_fixture.h"

namespace qv {
namespace {

class SignInTest : public test::ProgressTest {
protected:
    // Counts calendar openings over all starts within one test.
    int opened = 0;

    /// A hub start at a local moment: a fresh sign-in with its 30 day buttons and the notice, then
    /// one second of the hub (the timed open and claim included).
    SignIn& StartAt(const DateTime& at) {
        Restart();
        Clock::Fix(at);
        // The link is copied, changed and set back, so the fixture's sound callback stays in
        // place.
        HubLink link = GetHubLink();
        link.showSign = [this] { ++opened; };
        SetHubLink(link);
        Engine::BuildScope scope;
        auto* s = GameObject::Create("SignIn")->AddComponent<SignIn>();
        // Day d sits at index d - 1 and its object is named after the day. The tap test expects
        // that number in the button's "num" text.
        for (int d = 1; d <= SignIn::kDays; ++d) {
            GameObject* b = GameObject::Create(std::to_string(d));
            b->AddComponent<Button>();
            GameObject::Create("num", b->transform())->AddComponent<Text>();
            auto* day = b->AddComponent<SignInBtn>();
            day->signRewardText = GameObject::Create("rewardNum", b->transform())->AddComponent<Text>();
            day->get = GameObject::Create("get", b->transform());
            s->signBtn[d - 1] = b;
        }
        GameObject* notice = GameObject::Create("text");
        notice->AddComponent<Image>();
        GameObject::Create("Text", notice->transform())->AddComponent<Text>();
        // The notice begins hidden, so an active notice in a test can only come from a tap.
        notice->SetActive(false);
        s->text = notice;
        return *s;
    }
    SignIn& Start(const DateTime& at) {
        SignIn& s = StartAt(at);
        // Sixty frames are one second, enough for the opening at 0.3 s and the claim at 0.8 s.
        Frames(60);
        return s;
    }
    static int Diamonds() { return Store::GetInt("Diamonds"); }
    static int Shards() { return Store::GetInt("Fragment"); }
    static SignInBtn* Day(SignIn& s, int d) { return s.signBtn[d - 1]->GetComponent<SignInBtn>(); }
};

constexpr DateTime At(int day, int hour, int minute = 0) { return {2027, 1, day, hour, minute, 0}; }

// A day's state is 1 when it is due, 2 once taken and 0 while it lies ahead. The 21 frames run so
// far reach 0.35 s, after the opening but before the payment; 51 frames reach 0.85 s, after both.
TEST_F(SignInTest, TheFirstStartOfADayOpensTheCalendarAndPaysWithoutATap) {
    SignIn& s = StartAt(At(5, 8));
    Frames(1);
    EXPECT_FALSE(s.isSameDay);
    EXPECT_EQ(Day(s, 1)->state(), 1);
    Frames(20);  // 0.3 s and a little
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Diamonds(), 0);
    Frames(30);  // 0.8 s and a little
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(Store::GetInt("signNum"), 1);
    EXPECT_EQ(Store::GetString("signData"), "2027-01-05 08:00:00");
    EXPECT_TRUE(s.isSameDay);
    EXPECT_EQ(Day(s, 1)->state(), 2);
    EXPECT_TRUE(Day(s, 1)->get->activeSelf());
    EXPECT_EQ(Day(s, 2)->state(), 0);
    EXPECT_EQ(Day(s, 7)->signRewardText->text, "x 35");
    EXPECT_EQ(sounds, std::vector<std::string>{"get"});

    // This start rebuilds the hub, so `s` from above is stale and only the store and the counters
    // are checked afterwards.
    Start(At(5, 21));
    EXPECT_EQ(Diamonds(), 5) << "a second start on the same day pays nothing";
    EXPECT_EQ(opened, 1);
}

// `last` and `signNum` are stored before the start. The remaining fields are the clock at the
// start and the values expected after it.
struct CycleCase {
    const char* label;
    DateTime last;
    int32_t signNum;
    DateTime start;
    int32_t signNumAfter;
    int diamonds, shards;
};

// A gap of 36 hours still goes on and 49 hours starts again at day 1. With 3 days taken, the next
// start takes day 4 and pays 20. After day 30 the cycle returns to day 1 even without a gap.
TEST_F(SignInTest, TheCycleGoesOnOrStartsAgainByTheTimeBetweenStarts) {
    const CycleCase cases[] = {
        {"the next morning", At(4, 20), 3, At(5, 8), 4, 20, 0},
        {"36 hours, a day skipped", At(3, 20), 3, At(5, 8), 4, 20, 0},
        {"49 hours", At(3, 8), 3, At(5, 9), 1, 5, 0},
        {"day 30 taken", At(4, 8), 30, At(5, 8), 1, 5, 0},
        {"day 7 pays hero shards", At(4, 8), 6, At(5, 8), 7, 0, 35},
        {"day 26 pays 450 diamonds", At(4, 8), 25, At(5, 8), 26, 450, 0},
        {"a clock set back a day is a new day", At(6, 8), 2, At(5, 8), 3, 15, 0},
        {"a clock set back three days restarts", At(8, 8), 2, At(5, 8), 1, 5, 0},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the balances too lets each case compare whole amounts instead of differences.
        Store::DeleteAll();
        Store::SetString("signData", c.last.ToText());
        Store::SetInt("signNum", c.signNum);
        Start(c.start);
        EXPECT_EQ(Store::GetInt("signNum"), c.signNumAfter);
        EXPECT_EQ(Diamonds(), c.diamonds);
        EXPECT_EQ(Shards(), c.shards);
        EXPECT_EQ(Store::GetString("signData"), c.start.ToText());
    }
}

// Keys differ by case: "Kill" is the lifetime total and "kill" the achievement flag. "KillDay" and
// "dailyKill" are the daily pair and must go, while the first two stay.
TEST_F(SignInTest, ANewDayClearsTheDaysCountersAndFlagsOnly) {
    for (const char* k : {"HeroDay", "KillDay", "LevelDay", "RecordBreaking", "OfflineRevenue", "CombatantsDay", "Kill"})
        Store::SetInt(k, 9);
    for (const char* k : {"dailyKill", "level", "hero", "recordBreaking", "offlineRevenue", "combatantsDay", "kill"})
        Store::SetString(k, "true");
    // Only two minutes pass up to the start at 00:01, but the date changes, and the date alone
    // makes it a new day.
    Store::SetString("signData", At(4, 23, 59).ToText());
    Store::SetInt("signNum", 1);
    bool tipHidden = false;
    HubLink link = GetHubLink();
    link.hideDailyTip = [&] { tipHidden = true; };
    SetHubLink(link);
    Start(At(5, 0, 1));
    for (const char* k : {"HeroDay", "KillDay", "LevelDay", "RecordBreaking", "OfflineRevenue", "CombatantsDay",
                          "dailyKill", "level", "hero", "recordBreaking", "offlineRevenue", "combatantsDay"})
        EXPECT_FALSE(Store::HasKey(k)) << k;
    EXPECT_EQ(Store::GetInt("Kill"), 9) << "lifetime totals stay";
    EXPECT_EQ(Store::GetString("kill"), "true") << "achievement flags stay";
    EXPECT_TRUE(tipHidden);

    // "LevelDay" was just cleared, so a fresh count is stored. The start at 23:59 falls on the
    // date already signed and must leave it alone.
    Store::SetInt("LevelDay", 1);
    Start(At(5, 23, 59));
    EXPECT_EQ(Store::GetInt("LevelDay"), 1) << "the same day keeps counting";
}

// An unreadable date and a day number outside the 30 days lead to the same result: day 1 is paid
// with 5 diamonds and one warning is logged.
TEST_F(SignInTest, ADamagedStoreCountsAsNeverSignedIn) {
    const struct {
        const char* signData;
        int32_t signNum;
    } cases[] = {{"5 January", 4}, {"2027-13-01 00:00:00", 4}, {"", 4}, {"2027-01-04 08:00:00", 99},
                 {"2027-01-04 08:00:00", -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signData);
        Store::DeleteAll();
        Store::SetString("signData", c.signData);
        Store::SetInt("signNum", c.signNum);
        warnings.clear();
        Start(At(5, 8));
        EXPECT_EQ(Store::GetInt("signNum"), 1);
        EXPECT_EQ(Diamonds(), 5);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(SignInTest, ADayButtonBringsUpTheNoticeOnlyAfterTodaysClaim) {
    SignIn& s = StartAt(At(5, 8));
    Frames(1);
    // Day 3 is not the due day, so the notice depends on today's claim and not on the button that
    // is tapped.
    Day(s, 3)->Btn();
    EXPECT_FALSE(s.text->activeSelf()) << "before the claim a tap does nothing";
    Frames(60);
    ASSERT_TRUE(s.isSameDay);
    // The height is taken before the tap because the notice moves. After 30 frames it is 50 higher
    // and half faded, and after 61 frames it is hidden again.
    const float y = s.text->transform()->localPosition().y;
    Day(s, 3)->btn->onClick.Invoke();
    EXPECT_TRUE(s.text->activeSelf());
    Frames(30);
    EXPECT_NEAR(s.text->transform()->localPosition().y, y + 50, 2);
    EXPECT_NEAR(s.text->GetComponent<Image>()->alpha(), 0.5f, 0.03f);
    Frames(31);
    EXPECT_FALSE(s.text->activeSelf());
    EXPECT_EQ(Day(s, 3)->btn->transform()->Find("num")->gameObject()->GetComponent<Text>()->text, "3");

    Day(s, 3)->Btn();  // again: the notice replays from the start
    EXPECT_TRUE(s.text->activeSelf());
    Frames(2);
    // Two frames fade only about 0.03, so an alpha near 1 shows that the replay does not go on
    // from the faded end.
    EXPECT_NEAR(s.text->GetComponent<Image>()->alpha(), 1, 0.05f);
}

}  // namespace
}  // namespace qv
