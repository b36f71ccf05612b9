#pragma once
// The daily sign-in of the hub: the first hub start of a calendar day clears the day's counters and
// flags, opens the 30-day calendar by itself and pays the day's reward without a tap. Days 7, 14, 21
// and 28 pay hero shards, the others diamonds. Two days (48 hours) without a start, or a finished
// cycle, start the cycle again at day 1.
//
// "signData" holds the local date and time of the last sign-in as "YYYY-MM-DD HH:MM:SS"; a value that
// does not read back counts as never signed in.
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/device/clock.h"
#include "platform/tween/tween.h"

namespace qv {

class SignIn : public Component {
public:
    static Ref<SignIn> _signIn;
    static constexpr int kDays = 30;

    /// Days taken in the current cycle, 0..30.
    int32_t signNum = 0;
    /// The moment the hub started, read once.
    DateTime today;
    /// The last sign-in.
    DateTime signData = DateTime::MinValue();
    bool isRewarded = false;
    /// Today's reward has been taken.
    bool isSameDay = false;
    /// The day buttons, day 1 first (each with a SignInBtn).
    std::array<Ref<GameObject>, kDays> signBtn;
    /// The notice that today's reward was taken already: an image with its text as first child.
    Ref<GameObject> text;
    Tween signMove, signFade, signTextFade;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static bool IsSameDay(const DateTime& t1, const DateTime& t2) { return t1.SameDay(t2); }
    /// True when the cycle starts again: 30 days taken, or two whole days or more between the last
    /// sign-in and today (either way round). Reloads `signNum` from the store.
    bool Clea();
    /// Redraws the 30 day buttons.
    void UpdateSignBtn();
    /// Opens the calendar through the hub.
    void ShowSign();
    /// Takes today's reward (once).
    void SignBtnOnClick();
    /// The notice, shown again with its rise and fades.
    void ShowNotice();

    static int32_t GetSignNum();
    /// The stored last sign-in; absent or unreadable gives the earliest date (one log line for the latter).
    static DateTime GetSignData();
    static void SetSignNum(int32_t num);
    static void SetSignData(const DateTime& dateTime);
    /// The reward of day d (1..30), and whether it is paid in hero shards.
    static int32_t RewardOfDay(int day);
    static bool PaysHeroShards(int day) { return day % 7 == 0; }

    /// Deletes the day's counters and the daily tasks' flags (a new day begins).
    static void ResetDailyKeys();
};

}  // namespace qv
