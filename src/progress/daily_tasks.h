#pragma once
// A row of the daily list: a counter of today against its goal ("hero", "level", "dailyKill",
// "recordBreaking", "offlineRevenue", "combatantsDay"). The counters and flags go when a new day
// begins (the sign-in decides that), so each pays once a day. Its "Triple" button is tagged "daily".
#include "progress/task_row.h"

namespace qv {

class DailyTasks : public TaskRow {
public:
    /// The tag of a daily row's triple button, which tells the advertisement's outcome which list it is.
    static constexpr const char* kTripleTag = "daily";

    /// Refreshes the row from the store (the hub calls it each time the list has opened).
    void Daily() { Refresh(); }
    void UpdateDailyBtn(int state) { UpdateBtn(state); }

    void GetFragment() { Claim(Currency::Fragment, 1, true); }
    void GetDiamonds() { Claim(Currency::Diamonds, 1, true); }
    void GetTripleFragment() { AskTriple(AdType::FragmentThreeTimes); }
    void GetTripleDiamonds() { AskTriple(AdType::DiamondsThreeTimes); }
    void GetTripleFragmentAd() override { Claim(Currency::Fragment, 3, false); }
    void GetTripleDiamondsAd() override { Claim(Currency::Diamonds, 3, false); }

    bool IsDailyRow() const override { return true; }

protected:
    Table table(const DataManager& d) const override;
    void Bind(Currency c) override;
};

}  // namespace qv
