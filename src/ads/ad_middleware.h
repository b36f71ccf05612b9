#pragma once
// The ad router: every screen reaches advertisements only through it. It forwards to the network adapter
// the configuration chose (AdMob unless Pangle was chosen) and answers "nothing loaded" while the
// configuration is still waiting for its server.
//
// The pattern of every rewarded-advertisement button: register the outcome of its purpose once
// (AdOutcomes::Register, ads/ad_outcomes.h), then on a press call AskForRewardedAd(purpose), which
// remembers the pressed button, shows an advertisement when one is loaded and otherwise marks the
// button as not ready.
#include "ads/ad_type.h"
#include "platform/core/component.h"

namespace qv {

class AdMiddleware : public Component {
public:
    static Ref<AdMiddleware> _adMiddleware;

    void Awake() override;
    void OnDestroy() override;

    /// True when the chosen network has a rewarded advertisement ready; false while still choosing.
    bool AdIsLoaded() const;
    /// Shows a rewarded advertisement for `adType`; its outcome runs once, on the main thread, when the
    /// network reports the end (AdMob: reward earned; Pangle: closed). Nothing while still choosing.
    void ShowRewardAd(AdType adType);
    /// Shows an interstitial (AdMob) or full-screen video (Pangle). Nothing while still choosing.
    void ShowInterstitialAd();
};

/// True when the live router has a rewarded advertisement ready (false without a router).
bool RewardedAdReady();

/// A rewarded-advertisement button was pressed: remembers `button` (by default the interface's selected
/// object, the one just pressed) as the language holder's `button`; shows an advertisement for
/// `adType` when one is loaded, otherwise marks the button as not ready (Localization::Fail). Returns
/// whether an advertisement was asked for.
bool AskForRewardedAd(AdType adType);
bool AskForRewardedAd(AdType adType, GameObject* button);

}  // namespace qv
