// The progression as the hub holds it: rows in the hub's lists, the calendar, the pot, and the way
// their rewards come out through the hub's panels.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/ui/scroll_rect.h"
#include "progress/achievement.h"
#include "progress/daily_tasks.h"
#include "progress/on_hook_income.h"
#include "progress/sign_in.h"

namespace qv {
namespace {

class HubProgressTest : public test::MenuTest {
protected:
    template <class Row>
    static Row* RowOf(const Ref<ScrollRect>& list, const char* tag) {
        for (Transform* c : list->content->transform()->children())
            if (c->gameObject()->tag == tag) return c->gameObject()->GetComponent<Row>();
        return nullptr;
    }
};

TEST_F(HubProgressTest, TheFirstVisitsRowsPayInTheirOwnCurrencies) {
    // The first scene of the run: the player record wakes with the hub.
    Store::SetInt("GetHero", 9);
    Store::SetInt("Kill", 50000);
    Store::SetInt("HeroDay", 1);
    SignedInToday();
    MainManager& m = Hub();
    m.Achievement();
    m.Daily();
    Seconds(1);  // the rows set up as their lists first show
    ASSERT_EQ(m.achievementSr->content->transform()->childCount(), 6u);
    ASSERT_EQ(m.dailySr->content->transform()->childCount(), 6u);
    const struct {
        TaskRow* row;
        Currency currency;
    } rows[] = {{RowOf<Achievement>(m.achievementSr, "getHero"), Currency::Diamonds},
                {RowOf<Achievement>(m.achievementSr, "kill"), Currency::ArchitectureFragment},
                {RowOf<Achievement>(m.achievementSr, "coin"), Currency::Fragment},
                {RowOf<DailyTasks>(m.dailySr, "hero"), Currency::Fragment},
                {RowOf<DailyTasks>(m.dailySr, "level"), Currency::Diamonds}};
    for (const auto& r : rows) {
        ASSERT_NE(r.row, nullptr);
        EXPECT_EQ(r.row->currency(), r.currency) << r.row->gameObject()->name;
    }
    EXPECT_EQ(m.achievementSr->content->transform()->GetChild(0)->gameObject()->name, "kill")
        << "claimable rows lead the list";

    // A claim goes through the hub's reward panel: stored at once, the counter follows on closing.
    rows[0].row->GetComponent<Achievement>()->GetDiamonds();
    EXPECT_EQ(Store::GetInt("Diamonds"), 1500);
    EXPECT_TRUE(m._oddRewardPanelImg->gameObject()->activeSelf());
    EXPECT_EQ(m.oddRewardNum->text, "x1500");
}

TEST_F(HubProgressTest, ANewDayOpensTheCalendarAndPaysThroughTheRewardPanel) {
    Store::SetString("signData", "2027-01-04 12:00:00");
    Store::SetInt("signNum", 6);
    Store::SetInt("LevelDay", 2);
    MainManager& m = Hub();
    EXPECT_FALSE(m.dailyBtnTip->activeSelf()) << "yesterday's two wins are gone";
    Seconds(1);
    EXPECT_TRUE(m.signPanel->gameObject()->activeSelf());
    EXPECT_EQ(Store::GetInt("Fragment"), 35) << "day 7 pays hero shards";
    EXPECT_TRUE(m._evenRewardPanelImg->gameObject()->activeSelf());
    EXPECT_EQ(PlaysOf("Sound/get"), 2u) << "the calendar's and the panel's";

    // The pot is the hub's income: the pop-up reads it and empties it.
    OnHookIncome* pot = OnHookIncome::_onHookIncome.get();
    ASSERT_NE(pot, nullptr);
    pot->timer = 7.9f;
    pot->AddTimeAway(0);  // nothing away; the pot recounts the running part set from outside
    Seconds(1.1);
    EXPECT_GE(pot->num, 7.9f);
    m.GetIncome();
    EXPECT_EQ(Store::GetInt("Diamonds"), 7);
    EXPECT_EQ(Store::GetInt("OfflineRevenue"), 7);
    EXPECT_EQ(pot->num, 0);
    EXPECT_EQ(Store::GetFloat("OnlineRevenue", -1), 0);
}

}  // namespace
}  // namespace qv
