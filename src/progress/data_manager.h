#pragma once
// The player record: the fixed tables, the texts in three languages, the content shared by several
// menus, the per-battle counters and the flags that carry a request from one scene to the next. It
// outlives every scene; what must survive a restart lives in the store, under the keys of store_keys.h.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace qv {

class DataManager : public Component {
public:
    static Ref<DataManager> _dataManager;

    std::array<std::string, 9> skillDescription;
    std::array<std::string, 6> dailyTasks;
    std::array<std::string, 6> achievementTasks;
    std::vector<std::shared_ptr<Sprite>> skill;
    std::vector<std::shared_ptr<Sprite>> achievementRewardImg;
    std::vector<std::shared_ptr<Sprite>> dailyRewardImg;
    std::vector<std::shared_ptr<Sprite>> achievementRewardTriple;
    std::vector<std::shared_ptr<Sprite>> dailyRewardTriple;
    std::vector<std::shared_ptr<Sprite>> forestSkip, snowSkip, unlockSnowSkip;
    std::array<int32_t, 6> achievementGoals{1000000, 50000, 1, 1337, 9, 10000};
    std::array<int32_t, 6> dailyGoals{1, 2, 500, 1, 108, 500};
    std::array<int32_t, 6> achievementReward{3, 10, 10, 150, 1500, 10};
    std::array<int32_t, 6> dailyReward{10, 30, 100, 60, 50, 100};
    std::array<int32_t, 9> heroShardsNum{50, 50, 50, 50, 50, 50, 50, 50, 50};
    std::array<int32_t, 5> buildShardsNum{80, 80, 80, 80, 80};
    std::vector<int32_t> heroNum;
    /// The master record of level n at index n - 1, in seconds (tools read it without a record).
    static constexpr std::array<float, 35> kMasterRecords{
        96,  279,  165,  234,  378,  240,  351,  621,  687,  465,  483,  1029, 921,  1014, 1320, 996,  732, 1668,
        675, 330, 1128, 861,  804,  1698, 1257, 696,  774,  1158, 1287, 1221, 1146, 1254, 1527, 945,  1665};
    std::array<float, 35> masterRecords = kMasterRecords;
    /// The reward of sign-in day d at index d - 1.
    static constexpr std::array<int32_t, 30> kSignReward{5,  10, 15, 20, 30, 1,  35,  40,  45,  50,
                                                         55, 60, 2,  65, 70, 75, 80,  85,  90,  3,
                                                         95, 100, 105, 110, 115, 450, 120, 5, 125, 130};
    std::array<int32_t, 30> signReward = kSignReward;
    int32_t defeatedSoldierNum = 0;
    int32_t lostSoldiersNum = 0;
    int32_t occupiedBuildingsNum = 0;
    int32_t lostBuildingsNum = 0;
    bool isReward = false;
    std::vector<std::shared_ptr<Prefab>> shopHero;
    std::vector<std::shared_ptr<Prefab>> shopBuild, shopSnowBuild;
    std::vector<std::shared_ptr<Prefab>> gameHero;
    Ref<GameObject> targetSelected;
    bool isLevelSelect = false;
    bool isTerritory = false;
    bool isShop = false;
    std::string levelName;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Refills the three text arrays for the current language (0 Chinese, 1 English, 2 Arabic); any
    /// other value keeps the texts.
    void Data();
    /// Data() for an explicit language value.
    void Data(int language);

    /// True when an interface element lies under the pointer.
    bool IsPointerOverUIObject() const;

    /// The fifteen readers of the store's counters; an absent key reads 0.
    static int32_t ReadTotalDiamondsData();
    static int32_t ReadTotalFragmentData();
    static int32_t ReadTotalArchitectureFragmentData();
    static int32_t ReadTotalKillData();
    static int32_t ReadTotalCoinData();
    static int32_t ReadTotalLoseData();
    static int32_t ReadTotalOccupiedBuildingsData();
    static int32_t ReadTotalGetHeroData();
    static int32_t ReadTotalCombatantsData();
    static int32_t ReadTotalLevelDayData();
    static int32_t ReadTotalKillDayData();
    static int32_t ReadTotalHeroDayData();
    static int32_t ReadTotalRecordBreakingData();
    static int32_t ReadTotalOfflineRevenueData();
    static int32_t ReadTotalCombatantsDayData();

    /// Zeroes the four per-battle counters (a battle begins).
    void ResetBattleCounters();
};

/// a + b held within the 32-bit range (stored counters never wrap).
int32_t SaturatingAdd(int32_t a, int64_t b);

}  // namespace qv
