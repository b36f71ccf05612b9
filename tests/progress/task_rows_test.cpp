/*
 * Tests the achievement and daily task rows, from their counters to the paid reward. A row's tag
 * names its task and the flag that marks it claimed, and its state goes from 0 (short of the goal)
 * through 1 (claimable) to 2 (claimed). The name of its triple picture selects the currency.
 * Payment comes from the get button or from an advertisement completion worth three times as much,
 * and either one closes the row. Counters must be stored and pictures filled in before a row's
 * first frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ads/ad_middleware.h"
#include "ads/ad_outcomes.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/achievement.h"
#include "progress/daily_tasks.h"
#include "progress/sign_in.h"
#include "progress_fixture.h"

namespace qv {
namespace {

// A row as the hub's content builds it: the six children by name, the triple picture named by the
// currency it pays.
template <class Row>
Row* MakeRow(const std::string& tag, bool daily = false) {
    // All children exist before the row component is added as the last step, so it can find them
    // by name. The tag is set early as well, since the row picks its goal, text and reward by it.
    Engine::BuildScope scope;
    GameObject* row = GameObject::Create(tag);
    row->tag = tag;
    GameObject::Create("Text", row->transform())->AddComponent<Text>();
    GameObject* icon = GameObject::Create("rewardsImg", row->transform());
    icon->AddComponent<Image>();
    GameObject::Create("rewardNum", icon->transform())->AddComponent<Text>();
    GameObject::Create("get", row->transform())->AddComponent<Button>();
    GameObject* triple = GameObject::Create("Triple", row->transform());
    triple->AddComponent<Image>();
    triple->AddComponent<Button>();
    if (daily) triple->tag = "daily";
    // The sign is the triple button's first child. A later test reaches it through GetChild(0), so
    // the order matters.
    GameObject* notReady = GameObject::Create("notReady", triple->transform());
    notReady->SetActive(false);
    GameObject::Create("claimed", row->transform())->SetActive(false);
    return row->AddComponent<Row>();
}

// The sprite carries no image, only a name, since the letter in the name is what selects the
// currency.
std::shared_ptr<Sprite> Named(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

class TaskRowsTest : public test::ProgressTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it creates the DataManager that Pictures
        // fills.
        ProgressTest::SetUp();
        Pictures();
    }
    // Achievements pay hero shards, building shards and diamonds in turn; daily rows the same letters.
    static void Pictures() {
        // Entries follow the task order: "f" pays Fragment, "b" ArchitectureFragment and "d"
        // Diamonds. Captures sit at index 3 of the achievement tables, so they get "d" and pay
        // diamonds. The calls append, so this must run once for each new record.
        DataManager* d = DataManager::_dataManager.get();
        const char* pays[6] = {"f", "b", "f", "d", "d", "b"};
        for (int i = 0; i < 6; ++i) {
            d->achievementRewardTriple.push_back(Named(pays[i]));
            d->dailyRewardTriple.push_back(Named(pays[i]));
            d->achievementRewardImg.push_back(Named("icon"));
            d->dailyRewardImg.push_back(Named("icon"));
        }
    }
    // Hides the base version, which builds a new record without pictures. Calling the base alone
    // would leave the rows with no picture to take their currency from.
    void Restart() {
        ProgressTest::Restart();
        Pictures();
    }
    static std::string TextOf(TaskRow* r) { return r->taskText->text; }
};

// `key` may be null only when `value` is -1, because the store is then not written.
struct RowCase {
    const char* label;
    const char* key;
    int32_t value;  // -1: absent
    const char* tag;
    int state;
    const char* text;
};

// A row becomes claimable when the total reaches its goal: 1 of 1 is enough, 1336 of 1337 is not.
// The shown total is not cut at the goal, and both buttons can be pressed only in state 1.
TEST_F(TaskRowsTest, AchievementRowsShowTheLifetimeTotalsAgainstTheirGoals) {
    const RowCase cases[] = {
        {"nothing yet", nullptr, -1, "kill", 0, "(0/50000)Defeat 50,000 enemy soldiers"},
        {"12 kills", "Kill", 12, "kill", 0, "(12/50000)Defeat 50,000 enemy soldiers"},
        {"above the goal, shown unchanged", "Kill", 60000, "kill", 1, "(60000/50000)Defeat 50,000 enemy soldiers"},
        {"the first lost battle", "Lose", 1, "lose", 1, "(1/1)Fail once game"},
        {"1336 of 1337 captures", "OccupiedBuildings", 1336, "occupiedBuildings", 0, "(1336/1337)Capture 1,377 buildings"},
        {"nine heroes", "GetHero", 9, "getHero", 1, "(9/9)Get all heroes"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.label);
        Store::DeleteAll();
        if (c.value >= 0) Store::SetInt(c.key, c.value);
        Restart();
        Achievement* row = MakeRow<Achievement>(c.tag);
        Frames(1);
        EXPECT_EQ(row->state(), c.state);
        EXPECT_EQ(TextOf(row), c.text);
        EXPECT_EQ(row->get->interactable, c.state == 1);
        EXPECT_EQ(row->triple->interactable, c.state == 1);
        EXPECT_TRUE(row->get->gameObject()->activeSelf());
    }
}

// The balance goes from 7 to 157 with the single reward of 150. The two handlers are then called
// directly, past the disabled buttons, so the row itself has to refuse a second payment.
TEST_F(TaskRowsTest, AClaimPaysOnceAndTheRowStaysClaimedAfterARestart) {
    Store::SetInt("OccupiedBuildings", 1400);
    Store::SetInt("Diamonds", 7);
    Achievement* row = MakeRow<Achievement>("occupiedBuildings");
    Frames(1);
    EXPECT_EQ(row->currency(), Currency::Diamonds);
    EXPECT_EQ(row->rewardNum->text, "x150");
    row->get->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("Diamonds"), 157);
    EXPECT_EQ(Store::GetString("occupiedBuildings"), "true");
    EXPECT_EQ(sounds, std::vector<std::string>{"clickMenu"});
    row->GetDiamonds();
    row->GetTripleDiamondsAd();
    EXPECT_EQ(Store::GetInt("Diamonds"), 157) << "a claimed row pays nothing more";

    Restart();
    // Restart removed the old row, so the pointer is taken anew. The total of 1400 is still above
    // the goal, but the stored flag comes first and the text loses its progress prefix.
    row = MakeRow<Achievement>("occupiedBuildings");
    Frames(1);
    EXPECT_EQ(row->state(), 2);
    EXPECT_EQ(TextOf(row), "Capture 1,377 buildings");
    EXPECT_EQ(row->taskText->color, TaskRow::kClaimedColor);
    EXPECT_TRUE(row->claimed->activeSelf());
    EXPECT_FALSE(row->get->gameObject()->activeSelf());
    EXPECT_FALSE(row->triple->gameObject()->activeSelf());
}

// Each completion is matched to the row's own currency. A base reward of 10 shards gives 30 and
// one of 1500 diamonds gives 4500.
TEST_F(TaskRowsTest, TheAdvertisementCompletionPaysThreeTimesInTheRowsCurrency) {
    struct Case {
        const char* tag;
        const char* key;
        void (Achievement::*completion)();
        const char* currency;
        int32_t paid;
    } const cases[] = {
        {"kill", "Kill", &Achievement::GetTripleBuildFragmentAd, "ArchitectureFragment", 30},
        {"lose", "Lose", &Achievement::GetTripleFragmentAd, "Fragment", 30},
        {"getHero", "GetHero", &Achievement::GetTripleDiamondsAd, "Diamonds", 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Store::DeleteAll();
        // One million reaches the goal of each task listed, so every row starts out claimable.
        Store::SetInt(c.key, 1'000'000);
        Restart();
        sounds.clear();
        Achievement* row = MakeRow<Achievement>(c.tag);
        Frames(1);
        (row->*c.completion)();
        (row->*c.completion)();  // a network that reports the same advertisement twice
        EXPECT_EQ(Store::GetInt(c.currency), c.paid);
        // The sum of the three balances equals the payment, so nothing went to another currency
        // and the second call paid nothing.
        EXPECT_EQ(Store::GetInt("Diamonds") + Store::GetInt("Fragment") + Store::GetInt("ArchitectureFragment"), c.paid);
        EXPECT_EQ(Store::GetString(c.tag), "true");
        EXPECT_EQ(row->state(), 2);
        EXPECT_TRUE(sounds.empty()) << "a completion plays no click";
    }
}

// An advertisement result does not name a row. It finds the row through the button kept in the
// Localization holder, so that has to be set before the result arrives. An achievement and a daily
// row are both claimable here, which shows that the right one is paid.
TEST_F(TaskRowsTest, AWatchedAdvertisementReachesTheRowOfThePressedTripleButton) {
    Store::SetInt("Kill", 50000);
    Store::SetInt("KillDay", 500);
    Achievement* kill = MakeRow<Achievement>("kill");
    DailyTasks* dailyKill = MakeRow<DailyTasks>("dailyKill", true);
    Frames(1);
    const struct {
        TaskRow* row;
        AdType type;
        const char* currency;
        int32_t paid;
    } cases[] = {{kill, AdType::BuildFragmentThreeTimes, "ArchitectureFragment", 30},
                 {dailyKill, AdType::DiamondsThreeTimes, "Diamonds", 300}};
    for (const auto& c : cases) {
        Localization::_localization->button = c.row->triple->gameObject();
        AdOutcomes::Asked(c.type);
        AdOutcomes::HandleShowResult(c.type);
        // The same result reported again must leave the balance alone: 3 x 10 shards, then 3 x 100
        // diamonds.
        AdOutcomes::HandleShowResult(c.type);
        EXPECT_EQ(Store::GetInt(c.currency), c.paid);
        EXPECT_EQ(c.row->state(), 2);
    }
    // AdOutcomes is used through static calls rather than an object of this test, so it is reset
    // by hand at the end.
    AdOutcomes::Reset();
}

// Only 100 is left below the limit and 4500 is paid. The balance stops at the maximum instead of
// turning negative.
TEST_F(TaskRowsTest, RewardsSaturateAtTheLimitOfTheBalance) {
    Store::SetInt("GetHero", 9);
    Store::SetInt("Diamonds", std::numeric_limits<int32_t>::max() - 100);
    Achievement* row = MakeRow<Achievement>("getHero");
    Frames(1);
    row->GetTripleDiamondsAd();
    EXPECT_EQ(Store::GetInt("Diamonds"), std::numeric_limits<int32_t>::max());
}

// The press stores the button in the Localization holder even though no advertisement follows. The
// button then turns itself off and shows its sign, while the flag and the balance stay untouched.
TEST_F(TaskRowsTest, WithoutAnAdvertisementTheTripleButtonMarksItselfNotReady) {
    {
        Engine::BuildScope scope;
        GameObject::Create("AdMiddleware")->AddComponent<AdMiddleware>();
    }
    Store::SetInt("Lose", 3);
    Achievement* row = MakeRow<Achievement>("lose");
    Frames(1);
    ASSERT_TRUE(row->triple->interactable);
    row->triple->onClick.Invoke();
    EXPECT_EQ(Localization::_localization->button.get(), row->triple->gameObject());
    EXPECT_FALSE(row->triple->interactable);
    EXPECT_TRUE(row->triple->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Store::HasKey("lose")) << "nothing paid, no flag";
    EXPECT_EQ(Store::GetInt("Fragment"), 0);
}

// With six rows the last index is 5. The claimed "coin" row goes there and the claimable
// "combatants" row to 0, with the four unfinished rows between them. Claiming "combatants" sends
// it to the bottom, below "coin".
TEST_F(TaskRowsTest, ClaimableRowsGoToTheTopOfTheListAndClaimedOnesToTheBottom) {
    Store::SetInt("Combatants", 10000);
    Store::SetString("coin", "true");
    GameObject* list;
    {
        Engine::BuildScope scope;
        list = GameObject::Create("list");
    }
    // The rows join the list before their first frame, since that frame moves each one among its
    // siblings.
    for (const char* tag : {"coin", "kill", "lose", "occupiedBuildings", "getHero", "combatants"})
        MakeRow<Achievement>(tag)->transform()->SetParent(list->transform());
    Frames(1);
    EXPECT_EQ(list->transform()->GetChild(0)->gameObject()->name, "combatants");
    EXPECT_EQ(list->transform()->GetChild(5)->gameObject()->name, "coin");
    auto* combatants = list->transform()->GetChild(0)->gameObject()->GetComponent<Achievement>();
    combatants->get->onClick.Invoke();
    EXPECT_EQ(list->transform()->GetChild(5)->gameObject()->name, "combatants");
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 10);
}

// Daily rows read the daily counters. Ten shards against a goal of 1 are shown as 10/1, and 216
// from three full pots of 72 passes 108. The level row has reached 2 of 2, but its flag already
// makes it claimed.
TEST_F(TaskRowsTest, DailyRowsCountTodayAndStartAgainOnANewDay) {
    Store::SetInt("HeroDay", 10);
    Store::SetInt("OfflineRevenue", 216);
    Store::SetString("level", "true");
    Store::SetInt("LevelDay", 2);
    DailyTasks* hero = MakeRow<DailyTasks>("hero", true);
    DailyTasks* income = MakeRow<DailyTasks>("offlineRevenue", true);
    DailyTasks* level = MakeRow<DailyTasks>("level", true);
    Frames(1);
    EXPECT_EQ(TextOf(hero), "(10/1)Get a Hero Shard");
    EXPECT_EQ(hero->state(), 1);
    EXPECT_EQ(income->state(), 1) << "72 collected three times completes the 108 at once";
    EXPECT_EQ(level->state(), 2);
    EXPECT_EQ(hero->triple->gameObject()->tag, "daily");
    hero->get->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("Fragment"), 10);
    EXPECT_EQ(Store::GetString("hero"), "true");

    // The next day: yesterday's flags no longer block the rows, and they count from 0.
    SignIn::ResetDailyKeys();
    // Written after the reset, which would otherwise delete it. The hero row can be claimed again
    // only because its flag from the claim above is gone.
    Store::SetInt("HeroDay", 1);
    // The rows are kept, not rebuilt, so Daily has to read the store again and undo the claimed
    // look, including the text colour.
    for (DailyTasks* r : {hero, income, level}) r->Daily();
    EXPECT_EQ(hero->state(), 1);
    EXPECT_EQ(TextOf(level), "(0/2)Pass two levels");
    EXPECT_EQ(level->state(), 0);
    EXPECT_EQ(TextOf(income), "(0/108)Receive nine-hour offline earnings diamonds");
    EXPECT_NE(level->taskText->color, TaskRow::kClaimedColor);
}

// The second argument says whether building shards are allowed. Without them a "b" picture falls
// back to Fragment, while "d" still gives diamonds.
TEST_F(TaskRowsTest, DailyRowsNeverPayBuildingShards) {
    EXPECT_EQ(CurrencyOfPicture("b", false), Currency::Fragment);
    EXPECT_EQ(CurrencyOfPicture("b", true), Currency::ArchitectureFragment);
    EXPECT_EQ(CurrencyOfPicture("d", false), Currency::Diamonds);
    EXPECT_EQ(CurrencyOfPicture("", true), Currency::Fragment);
}

}  // namespace
}  // namespace qv
