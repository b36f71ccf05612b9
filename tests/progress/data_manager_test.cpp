/*
 * Checks the player record and its stored counters. The static readers are tested straight against
 * the store, with no component built, while the fixed tables, the texts and the single-copy rule
 * need a live DataManager. Language tests switch texts through Data or let the first frame pick
 * them from the Localization holder.
 */
#include "progress/data_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "language/localization.h"
#include "platform/store/store.h"
#include "progress/store_keys.h"
#include "support/store_fixture.h"

namespace qv {
namespace {

class DataManagerTest : public test::StoreTest {
protected:
    static DataManager* Make() { return GameObject::Create("DataManager")->AddComponent<DataManager>(); }
};

// Pairs a stored key, spelled out as a literal, with the static reader that must return its value.
// Changing the key a reader uses therefore fails here.
struct ReaderCase {
    const char* key;
    int32_t (*read)();
};

const ReaderCase kReaders[] = {
    {"Diamonds", &DataManager::ReadTotalDiamondsData},
    {"Fragment", &DataManager::ReadTotalFragmentData},
    {"ArchitectureFragment", &DataManager::ReadTotalArchitectureFragmentData},
    {"Kill", &DataManager::ReadTotalKillData},
    {"Coin", &DataManager::ReadTotalCoinData},
    {"Lose", &DataManager::ReadTotalLoseData},
    {"OccupiedBuildings", &DataManager::ReadTotalOccupiedBuildingsData},
    {"GetHero", &DataManager::ReadTotalGetHeroData},
    {"Combatants", &DataManager::ReadTotalCombatantsData},
    {"LevelDay", &DataManager::ReadTotalLevelDayData},
    {"KillDay", &DataManager::ReadTotalKillDayData},
    {"HeroDay", &DataManager::ReadTotalHeroDayData},
    {"RecordBreaking", &DataManager::ReadTotalRecordBreakingData},
    {"OfflineRevenue", &DataManager::ReadTotalOfflineRevenueData},
    {"CombatantsDay", &DataManager::ReadTotalCombatantsDayData},
};

// The superlative default is passed in by the caller, so "1" comes back while the key is absent.
// HasKey tells an absent flag from one stored with some other text.
TEST_F(DataManagerTest, FreshInstallReadsDefaults) {
    for (const auto& c : kReaders) EXPECT_EQ(c.read(), 0) << c.key;
    EXPECT_EQ(Store::GetString(keys::superlative, keys::superlativeDefault), "1");
    for (const char* tag : keys::kAchievementTags) EXPECT_FALSE(Store::HasKey(tag)) << tag;
    for (const char* tag : keys::kDailyTaskTags) EXPECT_FALSE(Store::HasKey(tag)) << tag;
}

TEST_F(DataManagerTest, EachReaderReadsItsOwnKey) {
    // Distinct values per key catch a reader wired to a neighbour's key.
    for (size_t i = 0; i < std::size(kReaders); ++i) Store::SetInt(kReaders[i].key, static_cast<int32_t>(100 + i));
    // Reading starts only after every key is written. "Fragment", at index 1, must give 101; a
    // reader on the key before it would give 100.
    for (size_t i = 0; i < std::size(kReaders); ++i)
        EXPECT_EQ(kReaders[i].read(), static_cast<int32_t>(100 + i)) << kReaders[i].key;
}

// One below the maximum plus 5 stops at the maximum. The Coin counter starts absent and counts as
// 0, so 7 and 3 give 10. The lower limit holds the same way.
TEST_F(DataManagerTest, CountersSaturateInsteadOfWrapping) {
    Store::SetInt(keys::Kill, std::numeric_limits<int32_t>::max() - 1);
    keys::AddToCounter(keys::Kill, 5);
    EXPECT_EQ(DataManager::ReadTotalKillData(), std::numeric_limits<int32_t>::max());
    keys::AddToCounter(keys::Coin, 7);
    keys::AddToCounter(keys::Coin, 3);
    EXPECT_EQ(DataManager::ReadTotalCoinData(), 10);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
}

// Table indexes start at 0, so signReward[25] is the reward of day 26. The sum guards the entries
// that are not checked singly.
TEST_F(DataManagerTest, FixedTables) {
    DataManager* d = Make();
    EXPECT_EQ(d->masterRecords[0], 96.f);
    EXPECT_EQ(d->masterRecords[19], 330.f);
    EXPECT_EQ(d->masterRecords[34], 1665.f);
    EXPECT_EQ(d->achievementGoals[3], 1337);
    EXPECT_EQ(d->signReward[25], 450);
    EXPECT_EQ(d->signReward[29], 130);
    int64_t signTotal = 0;
    for (int32_t r : d->signReward) signTotal += r;
    EXPECT_EQ(signTotal, 2191);
    for (int32_t n : d->heroShardsNum) EXPECT_EQ(n, 50);
    for (int32_t n : d->buildShardsNum) EXPECT_EQ(n, 80);
    EXPECT_EQ(d->dailyReward[2], 100);
    EXPECT_TRUE(d->heroNum.empty());
}

// Data takes 1 for English, 0 for Chinese and 2 for Arabic. After 3 and -1 the Arabic texts must
// still stand, so an unknown value changes nothing.
TEST_F(DataManagerTest, TextsFollowTheLanguageAndIgnoreUnknownValues) {
    DataManager* d = Make();
    d->Data(1);
    EXPECT_EQ(d->dailyTasks[0], "Get a Hero Shard");
    EXPECT_EQ(d->achievementTasks[3], "Capture 1,377 buildings");
    d->Data(0);
    EXPECT_EQ(d->skillDescription[0], "在一段时间内己方部队的速度加倍");
    d->Data(2);
    EXPECT_EQ(d->dailyTasks[5], "خسارة 500 مقاتل");
    d->Data(3);
    EXPECT_EQ(d->dailyTasks[5], "خسارة 500 مقاتل");
    d->Data(-1);
    EXPECT_EQ(d->skillDescription[8], "في غضون فترة من الزمن ، يمكن لقواتك المرور عبر برج مراقبة العدو دون ضرر");
}

TEST_F(DataManagerTest, FirstFrameTakesTheHolderLanguage) {
    // The stored number differs from the one Data takes: 1 here leads to the texts that Data(0)
    // selects.
    Store::SetInt(keys::Language, 1);  // stored 1 is Chinese
    GameObject::Create("Localization")->AddComponent<Localization>();
    DataManager* d = Make();
    Frames(1);
    EXPECT_EQ(d->achievementTasks[0], "赚取一百万金币");
}

TEST_F(DataManagerTest, SecondCopyDestroysItselfAndTheFirstKeepsItsState) {
    DataManager* first = Make();
    first->levelName = "7";
    first->isReward = true;
    // This frame lets the first copy settle as the holder before the second one is made.
    Frames(1);
    Make();
    Frames(1);
    ASSERT_TRUE(DataManager::_dataManager);
    EXPECT_EQ(DataManager::_dataManager.get(), first);
    EXPECT_EQ(DataManager::_dataManager->levelName, "7");
    EXPECT_EQ(first->gameObject()->scene(), kSurvivorScene);
}

}  // namespace
}  // namespace qv
