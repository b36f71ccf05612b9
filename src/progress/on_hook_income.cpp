/*
 * Turns elapsed seconds into a capped amount of diamonds. Seconds come from the repeating Step,
 * from unpaid time taken in Start and from AddTimeAway; Recount then derives timer and num from
 * them and the stored part. Step, Bank and AddTimeAway call TakeOverTimer first, because Recount
 * overwrites timer.
 */
#include "progress/on_hook_income.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/time/invoke.h"
#include "progress/offline_time_manager.h"
#include "progress/store_keys.h"

namespace qv {

Ref<OnHookIncome> OnHookIncome::_onHookIncome;

namespace {
constexpr const char* kHubScene = "Main";
}

float OnHookIncome::Banked() {
    const float v = Store::GetFloat(keys::OnlineRevenue, 0);
    // A NaN is not below 0 and would pass through std::min, so finiteness is tested too.
    if (!std::isfinite(v) || v < 0) {
        QV_LOG_WARN("store: \"OnlineRevenue\" holds %g, not an amount; read as 0", static_cast<double>(v));
        return 0;
    }
    return std::min(v, kFull);
}

void OnHookIncome::Awake() { KeepSingle(this, _onHookIncome); }

void OnHookIncome::OnDestroy() {
    if (_onHookIncome.get() == this) _onHookIncome.reset();
}

void OnHookIncome::Start() {
    // A second run would schedule Step again.
    if (started_) return;
    started_ = true;
    s = kRate;
    if (OfflineTimeManager* rec = OfflineTimeManager::Instance()) {
        const double away = rec->TakeUnpaid();
        if (away > 1) seconds_ = away;
    }
    Recount();
    AnimatorShow();
    // The pot keeps stepping when full, so that it grows again once the hub has emptied it.
    InvokeRepeating(this, "Step", 1, 1, &OnHookIncome::Step);
}

void OnHookIncome::TakeOverTimer() {
    // written_ is an exact copy of Recount's last timer, so any difference means timer was set
    // elsewhere; 0.5 then becomes about 150 seconds.
    if (timer != written_) seconds_ = s > 0 ? timer / s : 0;
}

void OnHookIncome::Recount() {
    const float banked = Banked();
    // The running part never takes the pot past full, so the banked value stays within 72 too.
    const double most = s > 0 ? (kFull - banked) / s : 0;
    // With 71.5 banked, most is about 150, so 400 running seconds are cut to 150.
    seconds_ = std::clamp(seconds_, 0.0, most);
    timer = std::min(static_cast<float>(seconds_) * s, kFull - banked);
    written_ = timer;
    num = std::min(banked + timer, kFull);
}

void OnHookIncome::Step() {
    if (SceneManager::GetActiveScene().name == kHubScene) AnimatorShow();
    TakeOverTimer();
    seconds_ += 1;
    Recount();
}

void OnHookIncome::AnimatorShow() {
    // The bounds belong to the lower level: 48 is still level 2, 48.5 is level 3.
    const int level = num <= 24 ? 1 : num <= 48 ? 2 : 3;
    if (GameObject* g = img.get()) g->SetActive(level >= 2);
    if (GameObject* g = imgs.get()) g->SetActive(level >= 3);
    if (Animator* a = animator.get()) {
        a->SetBool("one", level == 1);
        a->SetBool("two", level == 2);
        a->SetBool("three", level == 3);
    }
}

int32_t OnHookIncome::Payable() const { return static_cast<int32_t>(std::floor(std::max(num, 0.f))); }

void OnHookIncome::Collected() {
    seconds_ = 0;
    timer = written_ = 0;
    num = 0;
    Store::SetFloat(keys::OnlineRevenue, 0);
    AnimatorShow();
}

void OnHookIncome::Bank() {
    TakeOverTimer();
    // Stored before seconds_ is cleared: 10 banked and 2 running become 12 and 0, and num stays
    // 12.
    if (timer > 0) Store::SetFloat(keys::OnlineRevenue, std::min(Banked() + timer, kFull));
    seconds_ = 0;
    Recount();
}

void OnHookIncome::AddTimeAway(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 1)) return;
    TakeOverTimer();
    seconds_ += seconds;
    Recount();
    AnimatorShow();
}

}  // namespace qv
