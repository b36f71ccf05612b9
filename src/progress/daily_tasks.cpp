/*
 * Gives the shared TaskRow code the daily list's keys, goals and rewards, and connects the row's
 * buttons.
 */
#include "progress/daily_tasks.h"

#include "progress/data_manager.h"
#include "progress/store_keys.h"

namespace qv {

namespace {
// Paired by position with DataManager::dailyGoals: HeroDay with 1, LevelDay with 2, KillDay with
// 500.
constexpr const char* kProgress[6] = {keys::HeroDay,        keys::LevelDay,       keys::KillDay,
                                      keys::RecordBreaking, keys::OfflineRevenue, keys::CombatantsDay};
}

TaskRow::Table DailyTasks::table(const DataManager& d) const {
    return {keys::kDailyTaskTags, kProgress,         &d.dailyGoals,        &d.dailyReward,
            &d.dailyTasks,        &d.dailyRewardImg, &d.dailyRewardTriple, false};
}

void DailyTasks::Bind(Currency c) {
    // This list has just two pairs of handlers, so one flag picks both the plain and the triple
    // one.
    const bool diamonds = c == Currency::Diamonds;
    if (Button* g = get.get()) g->onClick.AddListener(this, diamonds ? &DailyTasks::GetDiamonds : &DailyTasks::GetFragment);
    if (Button* t = triple.get())
        t->onClick.AddListener(this, diamonds ? &DailyTasks::GetTripleDiamonds : &DailyTasks::GetTripleFragment);
}

}  // namespace qv
