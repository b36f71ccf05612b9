#pragma once
// The shape of the AdMob network's SDK as the game uses it: rewarded, interstitial and banner
// advertisements with their events. A phone build puts the real SDK behind these classes; the desktop
// puts the test network (test_network.h).
//
// Events may arrive on any thread; whoever subscribes hands them to the frame loop itself.
#include <functional>
#include <memory>
#include <string>

namespace qv::admob {

/// A request with no targeting and no extras.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom };

/// A banner size; SmartBanner is the full screen width at the network's height for it.
struct AdSize {
    int width = 0;
    int height = 0;
    bool smart = false;
    static AdSize SmartBanner() { return {0, 0, true}; }
};

struct RewardedAdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const Reward&)> onUserEarnedReward;
    std::function<void()> onAdClosed;
};

/// One rewarded advertisement: loads once, shows once.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    /// Before LoadAd. Each handler runs once per event of this object.
    virtual void Subscribe(RewardedAdEvents events) = 0;
    /// Later: loaded, or failed to load.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// True from the loaded event until it is shown.
    virtual bool IsLoaded() const = 0;
    /// Opening, then user earned reward (only when earned), then closed.
    virtual void Show() = 0;
};

struct InterstitialAdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Subscribe(InterstitialAdEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    /// Frees the advertisement; no event of it arrives afterwards.
    virtual void Destroy() = 0;
};

/// Shows itself at its position once loaded.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

/// The SDK's entry point.
class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
};

}  // namespace qv::admob
