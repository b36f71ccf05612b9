#pragma once
// The AdMob adapter: keeps one rewarded advertisement loaded and loads the next after each showing,
// shows interstitials on request, and runs the outcome when the network reports the reward earned.
// It knows the network only through the SDK's shape (platform/ads/admob_sdk.h); every event reaches it
// through the frame loop's queue, and an event of an advertisement it no longer holds, a repeated event
// or one out of order does nothing.
#include <cstdint>
#include <memory>

#include "ads/ad_type.h"
#include "platform/ads/admob_sdk.h"
#include "platform/core/component.h"

namespace qv {

class GoogleAdManager : public Component {
public:
    static Ref<GoogleAdManager> _googleAdManager;

    std::unique_ptr<admob::BannerView> bannerView;
    std::unique_ptr<admob::InterstitialAd> interstitialAd;
    std::unique_ptr<admob::RewardedAd> rewardedAd;
    /// Purpose of the rewarded advertisement being shown.
    AdType adType = AdType::PlayAgain;
    /// Advertisements removed: no more interstitials in this run.
    bool isRemoveAd = false;
    /// Saved position of the music player, in seconds.
    float t = 0;

    /// A second adapter destroys itself; the first survives scene loads.
    void Awake() override;
    /// Loads a rewarded advertisement when AdMob is the chosen network.
    void Start() override;
    void OnDestroy() override;

    /// A rewarded advertisement exists and the network reports it loaded.
    bool AdIsLoaded() const;
    void ShowRewardAd(AdType value);
    /// Shows the loaded rewarded advertisement; without one the remembered button is marked not ready.
    void ShowRewardedAd();
    void ShowInterstitialAd();
    /// A banner at the bottom of the screen (no flow of the game asks for one).
    void RequestBannerAd();
    /// No more interstitials this run; stores "RemoveAds" = 1.
    void RemoveAds();
    /// The reward was earned: the outcome of adType.
    void HandleShowResult();
    /// An advertisement is on view and its close has not arrived.
    bool showing() const {
        return rewarded_ == Rewarded::Showing || (interstitialShown_ && !interstitialClosed_);
    }

private:
    enum class Rewarded { None, Loading, Loaded, Showing };
    void RequestAndLoadRewardedAd();
    void OnRewardedLoaded(uint64_t serial);
    void OnRewardedFailed(uint64_t serial, const admob::AdError& e);
    void OnRewardedOpening(uint64_t serial);
    void OnRewardedEarned(uint64_t serial);
    void OnRewardedClosed(uint64_t serial);
    void OnInterstitialLoaded(uint64_t serial);
    void OnInterstitialOpening(uint64_t serial);
    void OnInterstitialClosed(uint64_t serial);
    void ShowLoadedInterstitial();

    Rewarded rewarded_ = Rewarded::None;
    uint64_t rewardedSerial_ = 0;
    bool rewardOpened_ = false;
    bool rewardPaid_ = false;
    uint64_t interstitialSerial_ = 0;
    bool interstitialShown_ = false;
    bool interstitialClosed_ = false;
    bool interstitialMusicSaved_ = false;
};

}  // namespace qv
