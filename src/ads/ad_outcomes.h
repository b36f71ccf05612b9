#pragma once
// What a watched rewarded advertisement pays, and how the screens that offer one tell the advertisement
// code what to run. Screens register the outcome of each purpose they ask for; the task rows answer
// through AdRewardRow. The outcome is bound to the asker when the advertisement is shown, so a
// late, repeated or stray network event can pay at most once, and never a screen that is gone.
#include <functional>

#include "ads/ad_type.h"
#include "platform/core/component.h"

namespace qv {

/// A row of the achievement or daily-task lists, as the triple button's outcome reaches it: the row is
/// the parent of the pressed button, and a button tagged "daily" belongs to a daily-task row.
class AdRewardRow {
public:
    virtual ~AdRewardRow() = default;
    /// True for a daily-task row.
    virtual bool IsDailyRow() const = 0;
    virtual void GetTripleDiamondsAd() {}
    virtual void GetTripleFragmentAd() {}
    virtual void GetTripleBuildFragmentAd() {}
};

class AdOutcomes {
public:
    /// `owner` pays `type` (PlayAgain, AddDiamond, WinThreeTimes, ThreeGetIncome): the battle HUD, the
    /// hub. The latest registration for a purpose wins; it ends with its owner. The row purposes need
    /// no registration (AdRewardRow).
    static void Register(AdType type, Component* owner, std::function<void()> outcome);
    template <class T>
    static void Register(AdType type, T* owner, void (T::*method)()) {
        Ref<T> ref(owner);
        Register(type, owner, [ref, method] {
            if (T* t = ref.get()) (t->*method)();
        });
    }

    /// An advertisement for `type` is about to show (the router calls this): binds the outcome to the
    /// screen registered now and to the remembered button.
    static void Asked(AdType type);
    /// The network reports the end of an advertisement of `type`: runs the bound outcome once. A second
    /// report, one without a request, or one whose screen or button is gone does nothing (one log line).
    /// Main thread only.
    static void HandleShowResult(AdType type);
    /// An outcome is bound and not yet paid.
    static bool Waiting();

    /// Forgets registrations and the bound request (tests).
    static void Reset();
};

}  // namespace qv
