/*
 * Fills the player record's texts and reads its saved counters and hero states. Start calls
 * Data(), which takes the language from the Localization holder and passes it to Data(int), which
 * copies the matching table. The counter readers and the functions in keys go straight to the
 * store, so they work without a DataManager instance.
 */
#include "progress/data_manager.h"

#include <limits>

#include "language/localization.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "progress/data_texts.h"
#include "progress/store_keys.h"

namespace qv {

// Both constants name one store entry; changing either alone stops the build instead of splitting
// the saved language in two.
static_assert(std::string_view(keys::Language) == Localization::kStoreKey);

Ref<DataManager> DataManager::_dataManager;

// The sum is formed in 64 bits and then clamped: 2147483600 + 100 gives 2147483700, which is held
// at 2147483647.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

namespace keys {
void AddToCounter(std::string_view key, int64_t delta) { Store::SetInt(key, SaturatingAdd(Store::GetInt(key, 0), delta)); }

// An absent key is the normal state of a hero not yet won and is silently Locked, while an unknown
// text is Locked with a warning. The unlocked and resting texts both read as Unlocked.
HeroState ReadHeroState(int index) {
    const std::string key = HeroKey(index);
    if (!Store::HasKey(key)) return HeroState::Locked;
    const std::string v = Store::GetString(key, "");
    if (v == HeroDeployed) return HeroState::Deployed;
    if (v == HeroUnlocked || v == HeroResting) return HeroState::Unlocked;
    QV_LOG_WARN("store: hero %s holds %s, read as locked", Quote(key).c_str(), Quote(v).c_str());
    return HeroState::Locked;
}

// Heroes come in ascending index order and the scan stops at kMostDeployed, so if the store marks
// more as deployed, the higher indices are left out.
std::vector<int32_t> DeployedHeroes() {
    std::vector<int32_t> up;
    for (int i = 0; i < 9 && static_cast<int>(up.size()) < kMostDeployed; ++i)
        if (ReadHeroState(i) == HeroState::Deployed) up.push_back(i);
    return up;
}
}  // namespace keys

void DataManager::Awake() { KeepSingle(this, _dataManager); }

void DataManager::Start() { Data(); }

void DataManager::OnDestroy() {
    // Only the registered instance clears the pointer; a duplicate being destroyed must not
    // unregister the live one.
    if (_dataManager.get() == this) _dataManager.reset();
}

void DataManager::Data() {
    // Without a language holder the texts stay as they are, as for an unknown language.
    if (Localization* loc = Localization::_localization.get()) Data(static_cast<int>(loc->languageIsChinese));
}

void DataManager::Data(int language) {
    const DataTexts* t = DataTextsFor(language);
    if (!t) return;
    // The loops run to the record's own array sizes, so these must stay equal to those in
    // DataTexts (9, 6 and 6).
    for (size_t i = 0; i < skillDescription.size(); ++i) skillDescription[i] = t->skillDescription[i];
    for (size_t i = 0; i < dailyTasks.size(); ++i) dailyTasks[i] = t->dailyTasks[i];
    for (size_t i = 0; i < achievementTasks.size(); ++i) achievementTasks[i] = t->achievementTasks[i];
}

bool DataManager::IsPointerOverUIObject() const {
    // While a finger is down the first touch decides; the mouse position counts only without
    // touches.
    const Vec2 at = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return !EventSystem::RaycastAll(at).empty();
}

// Only the counters in memory go to zero; the lifetime and daily totals in the store stay.
void DataManager::ResetBattleCounters() {
    defeatedSoldierNum = 0;
    lostSoldiersNum = 0;
    occupiedBuildingsNum = 0;
    lostBuildingsNum = 0;
}

int32_t DataManager::ReadTotalDiamondsData() { return Store::GetInt(keys::Diamonds, 0); }
int32_t DataManager::ReadTotalFragmentData() { return Store::GetInt(keys::Fragment, 0); }
int32_t DataManager::ReadTotalArchitectureFragmentData() { return Store::GetInt(keys::ArchitectureFragment, 0); }
int32_t DataManager::ReadTotalKillData() { return Store::GetInt(keys::Kill, 0); }
int32_t DataManager::ReadTotalCoinData() { return Store::GetInt(keys::Coin, 0); }
int32_t DataManager::ReadTotalLoseData() { return Store::GetInt(keys::Lose, 0); }
int32_t DataManager::ReadTotalOccupiedBuildingsData() { return Store::GetInt(keys::OccupiedBuildings, 0); }
int32_t DataManager::ReadTotalGetHeroData() { return Store::GetInt(keys::GetHero, 0); }
int32_t DataManager::ReadTotalCombatantsData() { return Store::GetInt(keys::Combatants, 0); }
int32_t DataManager::ReadTotalLevelDayData() { return Store::GetInt(keys::LevelDay, 0); }
int32_t DataManager::ReadTotalKillDayData() { return Store::GetInt(keys::KillDay, 0); }
int32_t DataManager::ReadTotalHeroDayData() { return Store::GetInt(keys::HeroDay, 0); }
int32_t DataManager::ReadTotalRecordBreakingData() { return Store::GetInt(keys::RecordBreaking, 0); }
int32_t DataManager::ReadTotalOfflineRevenueData() { return Store::GetInt(keys::OfflineRevenue, 0); }
int32_t DataManager::ReadTotalCombatantsDayData() { return Store::GetInt(keys::CombatantsDay, 0); }

}  // namespace qv
