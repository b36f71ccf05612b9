#pragma once
// The time recorder: stores when the game was left (the background notice, and again on quitting) and
// measures how long it was away when it comes back. It lives from the first scene to the end of the run.
//
// "LastTime" holds seconds since 1970-01-01 UTC in decimal, so a change of time zone while away changes
// nothing; a value that does not read back counts as no time away.
#include <cstdint>

#include "platform/core/component.h"

namespace qv {

enum class TimeType { Hour = 0, Minute = 1, Second = 2 };

class OfflineTimeManager : public Component {
public:
    static Ref<OfflineTimeManager> _instance;
    /// The recorder in use (null before the first scene has one).
    static OfflineTimeManager* Instance() { return _instance.get(); }

    /// Whole seconds away, measured at launch and at every return from the background.
    float times = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Time since "LastTime" in `type`'s unit (Hour, Second; anything else minutes), toward zero.
    static int64_t GetOfflineTimeToInt(TimeType type);
    static double GetOfflineTimeToDouble(TimeType type);

    /// Leaving: the pot banks its running part, then "LastTime" = now.
    void Leave();
    /// Returning: `times` = the seconds since "LastTime"; the pot pays them.
    void Return();
    /// Seconds away that no pot has paid yet (the launch's, or a return's before the hub first loads);
    /// the pot takes them as it starts.
    double TakeUnpaid();

private:
    double unpaid_ = 0;
    bool away_ = false;  // left and not back yet: quitting now keeps the moment it was left
};

}  // namespace qv
