/*
 * Compares the stored sign-in date with the clock once, in Start, and acts on the result. On the
 * same day it only draws the buttons. Otherwise it clears the daily keys, drops the stored cycle
 * if Clea says so, and schedules ShowSign and then SignBtnOnClick, which pays and writes the new
 * count and date. isSameDay links the steps: it blocks a second payment and decides whether a
 * button is marked as today's.
 */
#include "progress/sign_in.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/store/store.h"
#include "platform/time/invoke.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "progress/data_manager.h"
#include "progress/hub_link.h"
#include "progress/sign_in_btn.h"
#include "progress/store_keys.h"

namespace qv {

Ref<SignIn> SignIn::_signIn;

namespace {
// A counter missing from this list would carry its progress over into the next day's tasks.
constexpr const char* kDailyKeys[] = {keys::HeroDay,        keys::KillDay,       keys::LevelDay,
                                      keys::RecordBreaking, keys::OfflineRevenue, keys::CombatantsDay};

// Without a DataManager the built-in table is used, so a day still has its reward.
const std::array<int32_t, 30>& Rewards() {
    const DataManager* d = DataManager::_dataManager.get();
    return d ? d->signReward : DataManager::kSignReward;
}
}  // namespace

void SignIn::Awake() { _signIn = this; }

void SignIn::OnDestroy() {
    // Awake replaces the pointer unconditionally, so an older instance destroyed later must not
    // clear the newer one's entry.
    if (_signIn.get() == this) _signIn.reset();
}

int32_t SignIn::GetSignNum() { return Store::GetInt(keys::signNum, 0); }
void SignIn::SetSignNum(int32_t num) { Store::SetInt(keys::signNum, num); }
void SignIn::SetSignData(const DateTime& dateTime) { Store::SetString(keys::signData, dateTime.ToText()); }

DateTime SignIn::GetSignData() {
    if (!Store::HasKey(keys::signData)) return DateTime::MinValue();
    const std::string stored = Store::GetString(keys::signData, "");
    DateTime t;
    if (DateTime::Parse(stored, t)) return t;
    QV_LOG_WARN("store: \"signData\" holds %s, not a date; counted as never signed in", Quote(stored).c_str());
    // The earliest date is never today and lies far more than a day back, so Start takes the
    // new-day path and Clea restarts the cycle.
    return DateTime::MinValue();
}

// Days count from 1 and the table from 0: day 1 reads entry 0, while day 0 or 31 gives 0.
int32_t SignIn::RewardOfDay(int day) { return day >= 1 && day <= kDays ? Rewards()[day - 1] : 0; }

void SignIn::ResetDailyKeys() {
    for (const char* k : kDailyKeys) Store::DeleteKey(k);
    for (const char* k : keys::kDailyTaskTags) Store::DeleteKey(k);
}

void SignIn::Start() {
    // The notice rises and fades in real time, built once and replayed.
    if (GameObject* n = text.get()) {
        signMove = Tweens::LocalMoveY(n, 100, 1).SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause();
        if (Image* img = n->GetComponent<Image>())
            signFade = Tweens::Fade(img, 0, 1).SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause();
        Text* label = n->transform()->childCount() ? n->transform()->GetChild(0)->gameObject()->GetComponent<Text>() : nullptr;
        Ref<GameObject> notice(n);
        // The callback runs after Start has returned, so it holds its own Ref and fetches the
        // object when the fade ends.
        auto hide = [notice] {
            if (GameObject* g = notice.get()) g->SetActive(false);
        };
        if (label)
            signTextFade = Tweens::Fade(label, 0, 1).SetEase(Ease::Linear).SetAutoKill(false).SetUpdate(UpdateType::Unscaled)
                               .OnComplete(hide).Pause();
    }
    today = Clock::Now();
    signNum = GetSignNum();
    signData = GetSignData();
    if (IsSameDay(signData, today)) {
        isSameDay = true;
        UpdateSignBtn();
        return;
    }
    // A new day: the daily tasks start again.
    ResetDailyKeys();
    if (const auto& hide = GetHubLink().hideDailyTip) hide();
    // Clea reads signData, so it has to run after that field is loaded and before the keys are
    // deleted.
    if (Clea()) {
        Store::DeleteKey(keys::signNum);
        Store::DeleteKey(keys::signData);
    }
    // Clea left the old count in signNum; reading again gives 0 if the keys were just deleted.
    signNum = GetSignNum();
    UpdateSignBtn();
    Invoke(this, "ShowSign", 0.3, &SignIn::ShowSign);
    // Later than ShowSign, so the calendar is asked to open before the reward is paid and the tick
    // appears.
    Invoke(this, "SignBtnOnClick", 0.8, &SignIn::SignBtnOnClick);
}

bool SignIn::Clea() {
    signNum = GetSignNum();
    if (signNum < 0 || signNum > kDays) {
        QV_LOG_WARN("store: \"signNum\" holds %d, outside 0..30; the cycle starts again", signNum);
        return true;
    }
    // Whole days of elapsed time, not calendar days: Monday 08:00 to Wednesday 07:00 is 47 hours,
    // which divides to 1 and keeps the cycle, while 48 hours gives 2 and ends it.
    const int64_t seconds = std::llabs(SecondsBetween(signData, today));
    return signNum >= kDays || seconds / 86400 > 1;
}

void SignIn::UpdateSignBtn() {
    for (int i = 0; i < kDays; ++i) {
        GameObject* b = signBtn[i].get();
        SignInBtn* day = b ? b->GetComponent<SignInBtn>() : nullptr;
        if (!day) continue;
        // With signNum 3 and today's reward open, indexes 0 to 2 get 2, index 3 gets 1 and the
        // rest 0. Once it is taken, signNum is 4 and index 4 stays 0 until another day.
        int state = i < signNum ? 2 : (!isSameDay && i == signNum ? 1 : 0);
        day->UpdateSignBtn(state, RewardOfDay(i + 1));
    }
}

void SignIn::ShowSign() {
    if (const auto& show = GetHubLink().showSign) show();
}

void SignIn::SignBtnOnClick() {
    if (isSameDay) return;  // one reward a day, however often this is called
    if (signNum < 0 || signNum >= kDays) signNum = 0;
    // Raised before the reward is looked up, because from here on signNum serves as the 1-based
    // day being paid.
    signNum += 1;
    HubSound("get");
    const int32_t reward = RewardOfDay(signNum);
    PayReward(PaysHeroShards(signNum) ? Currency::Fragment : Currency::Diamonds, reward);
    // The moment read in Start, not the moment of payment, so a hub opened just before midnight
    // signs in for the day it was opened.
    signData = today;
    SetSignNum(signNum);
    SetSignData(signData);
    isSameDay = true;
    UpdateSignBtn();
}

void SignIn::ShowNotice() {
    GameObject* n = text.get();
    if (!n) return;
    // The previous run ended by deactivating the notice, so it is activated again before the
    // tweens restart.
    n->SetActive(true);
    signMove.Restart();
    signFade.Restart();
    signTextFade.Restart();
}

}  // namespace qv
