#pragma once
// A row of the achievement list: a lifetime total of the store against its goal ("coin", "kill",
// "lose", "occupiedBuildings", "getHero", "combatants"). Each pays once per install.
#include "progress/task_row.h"

namespace qv {

class Achievement : public TaskRow {
public:
    /// Refreshes the row from the store (the hub calls it each time the list has opened).
    void AchievementTasks() { Refresh(); }
    void UpdateAchievementBtn(int state) { UpdateBtn(state); }

    void GetFragment() { Claim(Currency::Fragment, 1, true); }
    void GetBuildFragment() { Claim(Currency::ArchitectureFragment, 1, true); }
    void GetDiamonds() { Claim(Currency::Diamonds, 1, true); }
    void GetTripleFragment() { AskTriple(AdType::FragmentThreeTimes); }
    void GetTripleBuildFragment() { AskTriple(AdType::BuildFragmentThreeTimes); }
    void GetTripleDiamonds() { AskTriple(AdType::DiamondsThreeTimes); }
    /// The advertisement was watched: three times the reward.
    void GetTripleFragmentAd() override { Claim(Currency::Fragment, 3, false); }
    void GetTripleBuildFragmentAd() override { Claim(Currency::ArchitectureFragment, 3, false); }
    void GetTripleDiamondsAd() override { Claim(Currency::Diamonds, 3, false); }

    bool IsDailyRow() const override { return false; }

protected:
    Table table(const DataManager& d) const override;
    void Bind(Currency c) override;
};

}  // namespace qv
