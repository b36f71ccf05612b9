#pragma once
// The ad router every screen asks for rewarded advertisements. For now no network is wired in: it
// answers that nothing is loaded, so every caller takes its not-ready path. The advertisement work
// completes it in place (network choice, the two adapters, the outcome dispatch).
#include "platform/core/component.h"

namespace qv {

/// Purpose of a rewarded advertisement; the outcome dispatch pays by it.
enum class AdType {
    PlayAgain = 0,
    AddDiamond = 1,
    DiamondsThreeTimes = 2,
    FragmentThreeTimes = 3,
    BuildFragmentThreeTimes = 4,
    WinThreeTimes = 5,
    ThreeGetIncome = 6,
};

class AdMiddleware : public Component {
public:
    static Ref<AdMiddleware> _adMiddleware;

    void Awake() override;
    void OnDestroy() override;

    /// True when a rewarded advertisement is ready to show. No network yet: always false.
    bool AdIsLoaded() const;
    /// Shows a rewarded advertisement for `adType`. No network yet: logs the request and shows nothing.
    void ShowRewardAd(AdType adType);
    /// Shows an interstitial advertisement. No network yet: nothing.
    void ShowInterstitialAd();
};

/// True when the live router has a rewarded advertisement ready (false without a router).
bool RewardedAdReady();

}  // namespace qv
