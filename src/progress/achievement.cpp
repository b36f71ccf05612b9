/*
 * Gives the shared TaskRow code the achievement list's keys, goals and rewards, and connects a
 * row's two buttons to the handlers for its currency.
 */
#include "progress/achievement.h"

#include "progress/data_manager.h"
#include "progress/store_keys.h"

namespace qv {

namespace {
// Paired by position with DataManager::achievementGoals: Coin with 1000000, Kill with 50000, Lose
// with 1. Reorder both together.
constexpr const char* kProgress[6] = {keys::Coin, keys::Kill, keys::Lose, keys::OccupiedBuildings, keys::GetHero,
                                      keys::Combatants};
}

TaskRow::Table Achievement::table(const DataManager& d) const {
    return {keys::kAchievementTags, kProgress,           &d.achievementGoals, &d.achievementReward,
            &d.achievementTasks,    &d.achievementRewardImg, &d.achievementRewardTriple, true};
}

// Listeners are added, not replaced, so binding a row twice would run its handler twice per click.
// A row may lack either button.
void Achievement::Bind(Currency c) {
    using M = void (Achievement::*)();
    M claim = c == Currency::Diamonds               ? &Achievement::GetDiamonds
              : c == Currency::ArchitectureFragment ? &Achievement::GetBuildFragment
                                                    : &Achievement::GetFragment;
    M ask = c == Currency::Diamonds               ? &Achievement::GetTripleDiamonds
            : c == Currency::ArchitectureFragment ? &Achievement::GetTripleBuildFragment
                                                  : &Achievement::GetTripleFragment;
    if (Button* g = get.get()) g->onClick.AddListener(this, claim);
    if (Button* t = triple.get()) t->onClick.AddListener(this, ask);
}

}  // namespace qv
