// The player bot plays whole battles through taps; the checker judges levels from its runs.
#include <gtest/gtest.h>

#include "app/check_levels.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "battle_run_fixture.h"

namespace qv::app {
namespace {

using BotTest = test::BattleRunTest;

TEST_F(BotTest, AFixedSeedPlaysTheSameBattleTwice) {
    const struct {
        int level;
        BotStyle style;
    } cases[] = {{1, BotStyle::player}, {6, BotStyle::player}, {1, BotStyle::novice}};
    for (const auto& c : cases) {
        const int level = c.level;
        SCOPED_TRACE("level " + std::to_string(level) + " " + BotStyleName(c.style));
        // Both runs start from an emptied store, so nothing the first battle saves can change how
        // the second one goes.
        Store::DeleteAll();
        const BotRun first = PlayLevel(level, 7, 1.0 / 60.0, 1200, c.style);
        Store::DeleteAll();
        const BotRun second = PlayLevel(level, 7, 1.0 / 60.0, 1200, c.style);
        // Comparing the JSON lines checks every field BotRunJson writes at once, and a mismatch
        // prints both runs. The checks on a win and a capture below keep two equally idle runs
        // from passing.
        EXPECT_EQ(BotRunJson(first), BotRunJson(second));
        EXPECT_EQ(first.result, "win");
        EXPECT_GT(first.occupiedBuildingsNum, 0);
    }
}

TEST_F(BotTest, ABattleNobodySeesIsTheSameBattle) {
    // What is skipped when nothing is drawn only changes the looks: the outcome is the same.
    Engine::Get().SetDrawing(true);
    Store::DeleteAll();
    const BotRun drawn = PlayLevel(6, 7, 1.0 / 60.0, 1200);
    Store::DeleteAll();
    Engine::Get().SetDrawing(false);
    const BotRun unseen = PlayLevel(6, 7, 1.0 / 60.0, 1200);
    // The engine is one shared object, so drawing goes back on before the checks and a later
    // battle in this process is drawn again.
    Engine::Get().SetDrawing(true);
    EXPECT_EQ(BotRunJson(drawn), BotRunJson(unseen));
    EXPECT_EQ(drawn.result, "win");
}

TEST_F(BotTest, TheRunLineReadsBack) {
    // The numbers all differ, so a field written or read under another's name shows up when the
    // two lines are compared.
    BotRun r;
    r.level = 12;
    r.seed = 3;
    r.style = BotStyle::novice;
    r.result = "win";
    r.clearTime = 345.67;
    r.defeatedSoldierNum = 40;
    r.lostSoldiersNum = 55;
    r.occupiedBuildingsNum = 9;
    r.lostBuildingsNum = 2;
    r.income = 120;
    BotRun back;
    ASSERT_TRUE(ParseBotRunJson(BotRunJson(r), back));
    EXPECT_EQ(BotRunJson(back), BotRunJson(r));
    // Compared directly as well, since the line comparison alone would pass if the style were left
    // out of the JSON.
    EXPECT_EQ(back.style, BotStyle::novice);
    // Valid JSON that lacks the other fields is refused, just like text that is not JSON at all.
    EXPECT_FALSE(ParseBotRunJson("{\"level\": 1}", back));
    EXPECT_FALSE(ParseBotRunJson("not json", back));
}

BotRun Outcome(const char* result, double time) {
    BotRun r;
    r.result = result;
    r.clearTime = time;
    return r;
}

TEST(JudgeLevel, FailsLevelsNeverWonOrWonTooFast) {
    struct Case {
        int level;
        std::vector<BotRun> runs;
        bool ok;
        const char* why;
        double median;
    };
    // The median is taken over wins only: 40 and 50 give 45, the mean of the middle two, and the
    // loss at 0 stays out. Without a win it is 0.
    const Case cases[] = {
        {6, {Outcome("win", 40), Outcome("win", 50), Outcome("lose", 0)}, true, "", 45},
        {6, {Outcome("lose", 10), Outcome("timeout", 400)}, false, "never won", 0},
        // A third of 96 s is 32 s: a median of 31 is too fast, the losses do not count.
        {6, {Outcome("win", 30), Outcome("win", 31), Outcome("win", 90), Outcome("lose", 5)}, false, "won too fast", 31},
        {6, {Outcome("win", 32)}, true, "", 32},
        // The first levels, made for a new player, fail only under a tenth: 9.6 s.
        {5, {Outcome("win", 30), Outcome("win", 31), Outcome("win", 90), Outcome("lose", 5)}, true, "", 31},
        {1, {Outcome("win", 9), Outcome("win", 11)}, true, "", 10},
        {1, {Outcome("win", 9)}, false, "won too fast", 9},
        {1, {Outcome("lose", 10)}, false, "never won", 0},
    };
    for (const Case& c : cases) {
        // Both limits derive from this 96. A median equal to the limit passes, as the single win
        // at 32 shows. Levels 5 and 6 get the same four runs, which pins where the looser rule
        // ends.
        const LevelVerdict v = JudgeLevel(c.level, 96, c.runs);
        EXPECT_EQ(v.ok, c.ok) << "level " << c.level << ", median " << c.median;
        EXPECT_EQ(v.why, c.why);
        EXPECT_DOUBLE_EQ(v.medianClear, c.median);
    }
}

// A timeout counts against the level as a loss does, and level 1 with no runs at all fails rather
// than passing for want of a loss. Level 3 passes with three wins in five and fails with two in
// four.
TEST(JudgeNoviceLevel, TheFirstLevelInEveryRunTheNextInMost) {
    const BotRun win = Outcome("win", 80), lose = Outcome("lose", 0), timeout = Outcome("timeout", 400);
    const struct {
        int level;
        std::vector<BotRun> runs;
        bool ok;
    } cases[] = {
        {1, {win, win, win, win, win}, true},
        {1, {win, win, win, win, timeout}, false},
        {1, {}, false},
        {3, {win, win, win, lose, lose}, true},
        {3, {win, win, lose, timeout}, false},  // half is not most
        {5, {lose, lose, lose}, false},
    };
    for (const auto& c : cases) {
        const LevelVerdict v = JudgeNoviceLevel(c.level, c.runs);
        EXPECT_EQ(v.ok, c.ok) << "level " << c.level << ", " << c.runs.size() << " runs";
        // A reason is given exactly when the level fails; its wording is left open here.
        EXPECT_EQ(v.why.empty(), c.ok);
    }
}

}  // namespace
}  // namespace qv::app
