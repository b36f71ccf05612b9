// What a win and a loss write to the store, and the ways out of the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include <unistd.h>

#include "platform/store/store_files.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "shell_fixture.h"

namespace qv::test {
namespace {

// Calls the HUD's result and exit methods on a loaded level and reads back the store, the panel
// texts, the time scale and the active scene. No battle is played: a test loads the level, fills
// in the tallies of the shared player record, the income and the clock, then calls Win, Lose or an
// exit directly. Level has to come first, since it creates the HUD and makes sure the record
// exists. Leaving a level loads asynchronously, so those tests step frames before they look at the
// scene.
class ResultsTest : public ShellTest {
protected:
    // Overwrites the tallies instead of adding to them. Data() dereferences the DataManager, so
    // this may only be called after Level.
    void Battle(int defeated, int lostSoldiers, int occupied, int lostBuildings) {
        Data().defeatedSoldierNum = defeated;
        Data().lostSoldiersNum = lostSoldiers;
        Data().occupiedBuildingsNum = occupied;
        Data().lostBuildingsNum = lostBuildings;
    }
    // The battle ran for `seconds` (the clock shows it on the next frame).
    void Ran(float seconds) {
        // The tests using this never call ClickStart and expect the exact time back, so the extra
        // frame must not add to the timer.
        ui->timer = seconds;
        Frames(1);
    }
    // A missing label gives a text that fails the comparison, so the test reports it instead of
    // crashing on a null reference.
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "(none)"; }
};

// The store starts empty, so each total equals this battle's own figure. Fractions are cut off the
// coins (57.9 gives 57) and the clock (300.6 s shows 00:05:00), but the stored record keeps them.
// 300.6 s is under the master record of 351 s, so the record counts as broken.
TEST_F(ResultsTest, AFirstWinWritesEveryResultInTheStoreAndFillsThePanel) {
    Level("7");
    income = 57.9f;
    Battle(40, 12, 3, 1);
    Ran(300.6f);
    ui->isWin = true;
    ui->Win();

    EXPECT_EQ(Store::GetString("Level7"), "win");
    EXPECT_EQ(Store::GetInt("LevelDay"), 1);
    EXPECT_EQ(Store::GetInt("Coin"), 57);
    EXPECT_FLOAT_EQ(Store::GetFloat("ClearanceRecord7"), 300.6f);
    EXPECT_EQ(Store::GetInt("Kill"), 40);
    EXPECT_EQ(Store::GetInt("KillDay"), 40);
    // The soldiers lost, 12, are what goes into both Combatants counters.
    EXPECT_EQ(Store::GetInt("Combatants"), 12);
    EXPECT_EQ(Store::GetInt("CombatantsDay"), 12);
    EXPECT_EQ(Store::GetInt("OccupiedBuildings"), 3);
    // Lost buildings appear on the panel but are not stored.
    EXPECT_FALSE(Store::HasKey("LostBuildings"));
    // The reward is only known to lie from 100 to 199, so the later checks compare the store and
    // the label with whatever value was drawn.
    EXPECT_GE(ui->rewardNum, 100);
    EXPECT_LE(ui->rewardNum, 199);
    EXPECT_EQ(Store::GetInt("Diamonds"), ui->rewardNum);
    EXPECT_TRUE(Data().isReward);

    EXPECT_EQ(TextOf(ui->timerText), "00:05:00");
    EXPECT_EQ(TextOf(ui->recordText), "00:05:51");  // level 7's master record, 351 s
    EXPECT_EQ(TextOf(ui->defeatedSoldierText), "40");
    EXPECT_EQ(TextOf(ui->lostSoldierText), "12");
    EXPECT_EQ(TextOf(ui->occupiedBuildingsText), "3");
    EXPECT_EQ(TextOf(ui->lostBuildingsText), "1");
    EXPECT_EQ(TextOf(ui->rewardText), "x" + std::to_string(ui->rewardNum));
    EXPECT_TRUE(Shown(ui->breaks));
    EXPECT_FALSE(Shown(ui->noBreaks));
    EXPECT_EQ(Store::GetInt("RecordBreaking"), 1);
    EXPECT_TRUE(Shown(ui->win));
}

// Breaking the record is measured against the level's master record, not the player's own best:
// 160 s on level 3 is slower than the stored 120 s, yet it counts because it is under 165 s.
// Equalling the master record, as 96 s does on level 1, is not enough. The stored best only ever
// gets smaller, unless it was no valid time.
TEST_F(ResultsTest, BestTimeAndRecordBreakingAgainstStoredRecords) {
    struct Case {
        const char* what;
        const char* level;
        float time;
        std::optional<float> storedBest;
        float best;
        bool broken;
    };
    const Case cases[] = {
        {"first win", "3", 170, std::nullopt, 170, false},  // master 165: slower
        {"equal time rewrites the same", "3", 150, 150.f, 150, true},
        {"slower win keeps the best", "3", 160, 120.f, 120, true},
        {"faster win replaces it", "3", 100, 120.f, 100, true},
        {"equal to the master record is not breaking it", "1", 96, std::nullopt, 96, false},
        {"just under the master record", "35", 1664.5f, 2000.f, 1664.5f, true},
        // A stored time that is no time reads as none, so the win stores its own.
        {"negative best", "3", 170, -5.f, 170, false},
        {"infinite best", "3", 170, std::numeric_limits<float>::infinity(), 170, false},
        {"negative infinite best", "3", 170, -std::numeric_limits<float>::infinity(), 170, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        Store::DeleteAll();
        // Starting from totals above zero shows that a win adds to them: 10 kills and 5 more give
        // 15.
        Store::SetInt("Kill", 10);
        Store::SetInt("Diamonds", 1000);
        if (c.storedBest) Store::SetFloat(std::string("ClearanceRecord") + c.level, *c.storedBest);
        Level(c.level);
        Battle(5, 0, 0, 0);
        Ran(c.time);
        ui->Win();
        EXPECT_FLOAT_EQ(Store::GetFloat(std::string("ClearanceRecord") + c.level), c.best);
        EXPECT_EQ(Shown(ui->breaks), c.broken);
        EXPECT_EQ(Shown(ui->noBreaks), !c.broken);
        EXPECT_EQ(Store::GetInt("RecordBreaking"), c.broken ? 1 : 0);
        EXPECT_EQ(Store::GetInt("Kill"), 15);
        EXPECT_EQ(Store::GetInt("Diamonds"), 1000 + ui->rewardNum);
    }
}

// The income of 33.99 is credited as 33, the 25 kills go to the total and the day's count, and the
// count of losses goes from 2 to 3.
TEST_F(ResultsTest, ALossCreditsIncomeAndKillsOnlyAndStopsTime) {
    Level("4");
    ui->ClickStart();
    income = 33.99f;
    Battle(25, 30, 2, 4);
    Store::SetInt("Lose", 2);
    ui->isLose = true;
    ui->Lose();
    EXPECT_EQ(Store::GetInt("Lose"), 3);
    EXPECT_EQ(Store::GetInt("Coin"), 33);
    EXPECT_EQ(Store::GetInt("Kill"), 25);
    EXPECT_EQ(Store::GetInt("KillDay"), 25);
    // The keys must be absent, not just zero. The battle has 30 lost soldiers and 2 occupied
    // buildings, so a stray write would carry a real figure.
    for (const char* untouched : {"LevelDay", "Combatants", "CombatantsDay", "OccupiedBuildings", "Diamonds", "Level4",
                                  "ClearanceRecord4", "RecordBreaking"})
        EXPECT_FALSE(Store::HasKey(untouched)) << untouched;
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(ui->lose));
}

// 2147483000 plus 1000000 is beyond the largest int, 2147483647, so the sum stops there. Wrapping
// would turn the player's coins negative.
TEST_F(ResultsTest, CountersHoldAtTheirLimitInsteadOfWrapping) {
    Level("2");
    Store::SetInt("Coin", 2147483000);
    income = 1e6f;
    ui->Lose();
    EXPECT_EQ(Store::GetInt("Coin"), 2147483647);
}

// "superlative" holds the top of the ladder as text, and an absent key counts as 1. Winning level
// 9 with 9 stored gives 10, winning level 5 leaves 9 alone, and so does leaving level 9 without a
// win. Text that is no number, such as "x", does not block the ladder: winning level 3 writes 4.
TEST_F(ResultsTest, NextStepOpensTheFollowingLevelOnlyAfterAWinAtTheTopOfTheLadder) {
    struct Case {
        const char* level;
        const char* stored;  // null: absent
        bool won;
        const char* expected;
    };
    const Case cases[] = {
        {"5", "9", true, "9"},    {"9", "9", true, "10"},  {"1", nullptr, true, "2"},
        {"35", "35", true, "36"}, {"9", "9", false, "9"},  {"3", "x", true, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " over " + (c.stored ? c.stored : "(absent)"));
        Engine::Get().Reset();
        Store::DeleteAll();
        if (c.stored) Store::SetString("superlative", c.stored);
        Level(c.level);
        ui->isWin = c.won;
        ui->NextStep();
        EXPECT_EQ(Store::GetString("superlative", "1"), c.expected);
        EXPECT_EQ(Time::timeScale(), 1);
        // The old level stays active until the asynchronous load is through; the two frames on top
        // leave room for the switch itself.
        Frames(SceneManager::kAsyncLoadFrames + 2);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    }
}

// The request is a flag in the player record because the HUD goes away with the level. It must be
// up as soon as LevelSelect returns and still be up once the menu scene is active.
TEST_F(ResultsTest, LevelSelectAsksTheMenuForTheLadder) {
    Level("6");
    ui->LevelSelect();
    EXPECT_TRUE(Data().isLevelSelect);
    Frames(SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    EXPECT_TRUE(Data().isLevelSelect);  // the record outlives the level; the menu clears the request
}

// The win has already paid its 150, so this call adds only twice the reward: 150 + 2 * 150 = 450.
// It also moves the ladder from 9 to 10, as NextStep does after a win at the top.
TEST_F(ResultsTest, TheTripleRewardPaysTheWinThreeTimesAndAdvancesTheLadder) {
    Level("9");
    Store::SetInt("Diamonds", 150);  // the win's own 150
    Store::SetString("superlative", "9");
    ui->rewardNum = 150;
    ui->isWin = true;
    ui->TripleRewardAd();
    EXPECT_EQ(Store::GetInt("Diamonds"), 450);
    EXPECT_TRUE(Data().isReward);
    EXPECT_EQ(Store::GetString("superlative"), "10");
    Frames(SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
}

TEST_F(ResultsTest, WithoutAnAdvertisementTheAskingButtonIsDisabledAndShowsItsNotice) {
    Level("2");
    struct Case {
        Ref<GameObject> panel;
        const char* button;
        void (UIManager::*press)();
    };
    const Case cases[] = {{ui->lose, "playAgain", &UIManager::PlayAgain}, {ui->win, "tripleReward", &UIManager::TripleReward}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Transform* found = c.panel->transform()->Find(c.button);
        ASSERT_NE(found, nullptr);
        GameObject* button = found->gameObject();
        // The press methods take no argument, so the button has to be the selected object
        // beforehand, as it would be after a real click.
        EventSystem::SetSelectedGameObject(button);
        std::invoke(c.press, ui);
        EXPECT_EQ(Localization::_localization->button.get(), button);
        EXPECT_FALSE(button->GetComponent<Button>()->interactable);
        // The notice is the button's first child, so the order of the children matters to whoever
        // rebuilds these panels.
        EXPECT_TRUE(button->transform()->GetChild(0)->gameObject()->activeSelf());
    }
    // The wait is as long as for a real exit; the level still being active afterwards shows that
    // no load was started.
    Frames(SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "2");
}

TEST_F(ResultsTest, PlayAgainAfterTheAdvertisementReloadsTheLevel) {
    Level("12");
    ui->Lose();
    ui->PlayAgainAd();
    // The loss stopped time, so the scale must be back at 1 or the reloaded level would begin
    // frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(SceneManager::kAsyncLoadFrames + 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "12");
    EXPECT_FALSE(UIManager::uiManager->isLose);  // a fresh HUD
}

// Snapshots need a folder, so this test swaps the in-memory store for one on disk. The process id
// in the name keeps parallel runs apart, and clearing the folder first removes leftovers that
// would spoil the counts.
TEST_F(ResultsTest, EachResultTakesASnapshotOfTheStore) {
    const auto dir = std::filesystem::temp_directory_path() / ("qv_shell_snap_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(Store::Open(dir.string()));
    Level("3");
    ui->Win();
    EXPECT_EQ(store_files::SnapshotsNewestFirst(dir.string()).size(), 1u);
    // Two results within moments of each other must still leave two snapshots, so the second may
    // not replace the first.
    ui->Lose();
    EXPECT_EQ(store_files::SnapshotsNewestFirst(dir.string()).size(), 2u);
    // The store is closed before its folder is deleted, so that it no longer works on files that
    // are about to vanish.
    Store::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
