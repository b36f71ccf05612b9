#pragma once
// Every key of the player's store, with its value when absent. Every Part reads and writes the store
// through these names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::keys {

// Currencies and lifetime totals (integers, 0 when absent).
inline constexpr const char* Diamonds = "Diamonds";
inline constexpr const char* Fragment = "Fragment";
inline constexpr const char* ArchitectureFragment = "ArchitectureFragment";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Kill = "Kill";
inline constexpr const char* Lose = "Lose";
inline constexpr const char* OccupiedBuildings = "OccupiedBuildings";
inline constexpr const char* GetHero = "GetHero";
inline constexpr const char* Combatants = "Combatants";

// Daily counters (integers, 0 when absent; deleted when a new day begins).
inline constexpr const char* HeroDay = "HeroDay";
inline constexpr const char* LevelDay = "LevelDay";
inline constexpr const char* KillDay = "KillDay";
inline constexpr const char* RecordBreaking = "RecordBreaking";
inline constexpr const char* OfflineRevenue = "OfflineRevenue";
inline constexpr const char* CombatantsDay = "CombatantsDay";

// Claimed flags (strings "true"), by row tag: achievements, then daily tasks.
inline constexpr const char* kAchievementTags[6] = {"coin", "kill", "lose", "occupiedBuildings", "getHero",
                                                    "combatants"};
inline constexpr const char* kDailyTaskTags[6] = {"hero",           "level",         "dailyKill",
                                                  "recordBreaking", "offlineRevenue", "combatantsDay"};
inline constexpr const char* ClaimedValue = "true";

// Sign-in and idle income.
inline constexpr const char* signNum = "signNum";          // integer, 0
inline constexpr const char* signData = "signData";        // date-time text, the earliest date when absent
inline constexpr const char* LastTime = "LastTime";        // 64-bit time in decimal text, now when absent
inline constexpr const char* OnlineRevenue = "OnlineRevenue";  // float, 0

// Level ladder.
inline constexpr const char* superlative = "superlative";  // decimal text
inline constexpr const char* superlativeDefault = "1";
inline constexpr const char* LevelWon = "win";
/// "Level" + n: "win" once level n has been won.
inline std::string LevelKey(int n) { return "Level" + std::to_string(n); }
/// "ClearanceRecord" + n: best clear time in seconds (float, 0 = none).
inline std::string ClearanceRecordKey(int n) { return "ClearanceRecord" + std::to_string(n); }

// Heroes: "0" .. "8", absent = locked.
inline std::string HeroKey(int index) { return std::to_string(index); }
inline constexpr const char* HeroUnlocked = "lock";
inline constexpr const char* HeroDeployed = "up";
inline constexpr const char* HeroResting = "down";

// Building kinds in the galleries (barracks, stable, castle, blacksmith, watchtower): absent = locked.
inline constexpr const char* bingying = "bingying";
inline constexpr const char* majiu = "majiu";
inline constexpr const char* chengbao = "chengbao";
inline constexpr const char* tiejiangpu = "tiejiangpu";
inline constexpr const char* ta = "ta";
inline constexpr const char* buildSkip = "buildSkip";
inline constexpr const char* buildSkipDefault = "forest";

// Territory upgrade levels (integers, 0 when absent).
inline constexpr const char* barracks = "barracks";
inline constexpr const char* blacksmith = "blacksmith";
inline constexpr const char* castle = "castle";
inline constexpr const char* stable = "stable";
inline constexpr const char* tower = "tower";

// Settings and advertising (integers).
inline constexpr const char* Music = "Music";          // 1
inline constexpr const char* Sound = "Sound";          // 1
inline constexpr const char* Vibration = "Vibration";  // 1
inline constexpr const char* Language = "Language";    // absent = device language; 1 CN, 0 EN, 2 AR
inline constexpr const char* Voice = "Voice";          // 1
inline constexpr const char* RemoveAds = "RemoveAds";
inline constexpr int32_t SettingOnDefault = 1;

/// Adds delta to an integer counter of the store, held within the 32-bit range.
void AddToCounter(std::string_view key, int64_t delta);

/// A hero's state as its key holds it: absent locked, "lock" or "down" unlocked, "up" deployed. Any
/// other value (a damaged store) reads as locked, with one log line.
enum class HeroState { Locked, Unlocked, Deployed };
HeroState ReadHeroState(int index);
/// The most heroes a battle takes.
inline constexpr int kMostDeployed = 3;
/// The deployed heroes by index, in index order: at most three (a damaged store with more deploys the
/// first three).
std::vector<int32_t> DeployedHeroes();

}  // namespace qv::keys
