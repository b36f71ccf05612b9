/*
 * Measures how long the player was away and passes the seconds on as idle income. Leave stamps the
 * current time in the store; Awake at launch and Return after a pause subtract that stamp from the
 * clock. Return gives the time to OnHookIncome if it exists; otherwise, and at launch, it waits in
 * unpaid_ until TakeUnpaid collects it.
 */
#include "progress/offline_time_manager.h"

#include <charconv>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/device/clock.h"
#include "platform/store/store.h"
#include "progress/on_hook_income.h"
#include "progress/store_keys.h"

namespace qv {

Ref<OfflineTimeManager> OfflineTimeManager::_instance;

namespace {
// The moment stored under "LastTime", in Unix seconds; false when absent or unreadable.
bool LastTime(int64_t& out) {
    if (!Store::HasKey(keys::LastTime)) return false;
    const std::string text = Store::GetString(keys::LastTime, "");
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "123abc" stops at the "a" and is refused. `out` is written
    // only on success.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) {
        QV_LOG_WARN("store: \"LastTime\" holds %s, not a time; counted as no time away", Quote(text).c_str());
        return false;
    }
    out = v;
    return true;
}
}  // namespace

void OfflineTimeManager::Awake() {
    // A duplicate stops here, so it does not measure the same absence again.
    if (!KeepSingle(this, _instance)) return;
    // Launch: the time away since the game was last left.
    times = static_cast<float>(GetOfflineTimeToInt(TimeType::Second));
    if (times > 1) unpaid_ = times;
}

void OfflineTimeManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void OfflineTimeManager::OnApplicationPause(bool paused) {
    if (paused) Leave();
    else Return();
}

void OfflineTimeManager::OnApplicationQuit() {
    // If a pause already called Leave, a second stamp would be later and lose the time between
    // pause and quit.
    if (!away_) Leave();
}

double OfflineTimeManager::GetOfflineTimeToDouble(TimeType type) {
    int64_t last = 0;
    if (!LastTime(last)) return 0;
    // Negative when the clock was set back behind the stamp.
    const double seconds = Clock::UnixSecondsPrecise() - static_cast<double>(last);
    switch (type) {
    case TimeType::Hour: return seconds / 3600;
    case TimeType::Second: return seconds;
    default: return seconds / 60;
    }
}

int64_t OfflineTimeManager::GetOfflineTimeToInt(TimeType type) {
    // The cast drops the fraction, so 1.9 seconds becomes 1 and fails the callers' test for more
    // than 1.
    return static_cast<int64_t>(GetOfflineTimeToDouble(type));
}

void OfflineTimeManager::Leave() {
    if (OnHookIncome* pot = OnHookIncome::_onHookIncome.get()) pot->Bank();
    Store::SetString(keys::LastTime, std::to_string(Clock::UnixSeconds()));
    away_ = true;
}

void OfflineTimeManager::Return() {
    away_ = false;
    times = static_cast<float>(GetOfflineTimeToInt(TimeType::Second));
    if (times <= 1) return;  // also a clock set back: nothing earned, nothing taken
    // Without a pot, absences add up: 30 and then 45 seconds leave 75.
    if (OnHookIncome* pot = OnHookIncome::_onHookIncome.get()) pot->AddTimeAway(times);
    else unpaid_ += times;
}

// Zeroes the sum as it hands it over, so the same time is not paid twice.
double OfflineTimeManager::TakeUnpaid() {
    const double t = unpaid_;
    unpaid_ = 0;
    return t;
}

}  // namespace qv
