#pragma once
// Batch runs of the player bot: one level played to its end (--autoplay), and every level checked
// and played for several seeds (--check-levels).
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/options.h"

namespace qv::app {

struct BotRun {
    int level = 0;
    uint64_t seed = 0;
    BotStyle style = BotStyle::player;
    /// "win", "lose", "timeout" or "error".
    std::string result = "error";
    /// Game seconds from the first frame of the battle to its result.
    double clearTime = 0;
    int defeatedSoldierNum = 0, lostSoldiersNum = 0, occupiedBuildingsNum = 0, lostBuildingsNum = 0;
    double income = 0;
    long frames = 0;
    double wallSeconds = 0;
};

/// One line of JSON: level, seed, style, result, time, the four counters and the income.
std::string BotRunJson(const BotRun& r);
/// Reads a line written by BotRunJson; false for anything else.
bool ParseBotRunJson(const std::string& line, BotRun& out);

/// Plays the level whose scene is queued (or level n) to its end with the bot, with a fixed step of
/// dt seconds, giving up after `limit` game seconds. The engine must be fresh.
BotRun PlayLevel(int level, uint64_t seed, double dt, double limit, BotStyle style = BotStyle::player);

/// --autoplay: plays --level with the bot and prints its line. Returns the exit code.
int RunAutoplay(const Options& opts);

/// The checker's verdict on one level.
struct LevelVerdict {
    int level = 0;
    std::string loadError;  // empty when the file loads and validates
    std::vector<BotRun> runs;
    int wins = 0;
    double medianClear = 0;  // over the won runs
    double masterRecord = 0;
    bool ok = false;
    std::string why;  // the reason when not ok
};
/// The levels a new player must win: the novice bot plays them too.
constexpr int kNoviceLevels = 5;

/// Judges one level from its runs: never won, or a median win under a third of the master record
/// (a tenth on the first levels, those the novice plays), fails.
LevelVerdict JudgeLevel(int level, double masterRecord, const std::vector<BotRun>& runs);
/// Judges the novice's runs on one of the first levels: the first level must be won in every run,
/// the others in more than half of them.
LevelVerdict JudgeNoviceLevel(int level, const std::vector<BotRun>& runs);

/// --check-levels: validates every level file and plays each with the bot for --seeds seeds, and the
/// first levels with the novice too, in parallel processes; prints the tables and returns non-zero
/// when a level fails.
int RunCheckLevels(const Options& opts);

}  // namespace qv::app
