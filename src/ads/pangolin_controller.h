#pragma once
// The Pangle adapter: keeps one reward video and one full-screen video loaded, shows them on request,
// loads the next after each close, and runs the outcome whenever a reward video closes (watched to the
// end or not). It knows the network only through the SDK's shape (platform/ads/pangle_sdk.h); every
// listener call reaches it through the frame loop's queue, and a call about a video it no longer holds
// or a repeated one does nothing.
#include <cstdint>
#include <memory>

#include "ads/ad_type.h"
#include "platform/ads/pangle_sdk.h"
#include "platform/core/component.h"

namespace qv {

class PangolinController : public Component {
public:
    static Ref<PangolinController> _pangolinController;

    /// The loaded reward video; empty while none is ready.
    std::shared_ptr<pangle::RewardVideoAd> rewardAd;
    std::shared_ptr<pangle::AdNative> adNative;
    pangle::Activity* activity = nullptr;
    /// The loaded full-screen video; empty while none is ready.
    std::shared_ptr<pangle::FullScreenVideoAd> fullScreenVideoAd;
    std::shared_ptr<pangle::ExpressAd> mExpressBannerAd;
    /// Saved position of the music player, in seconds.
    float t = 0;
    /// Purpose of the reward video being shown.
    AdType adType = AdType::PlayAgain;
    float bannerPosY = 0;

    /// The user id and media extra the reward slot carries.
    static constexpr const char* kUserId = "user123";
    static constexpr const char* kMediaExtra = "media_extra";

    bool isRewardedADLoaded() const { return rewardAd != nullptr; }
    /// The SDK's loader, created on first use; asks for the SDK's permissions on every access. Null
    /// without an SDK.
    pangle::AdNative* AdNative();

    /// A second adapter destroys itself; the first survives scene loads.
    void Awake() override;
    /// Loads a reward video and a full-screen video when Pangle is the chosen network.
    void Start() override;
    void OnDestroy() override;

    void ShowRewardedAd(AdType value);
    void ShowFullScreenVideoAd();
    /// An express banner (no flow of the game asks for one).
    void LoadExpressBannerAd();
    void LoadRewardVideoAd();
    void LoadFullScreenVideoAd();
    /// A video is on view and its close has not arrived.
    bool showing() const { return rewardShowing_ || fullScreenShowing_; }

    // What the listeners report, on the main thread. `serial` names the load the call belongs to.
    void OnRewardVideoLoaded(uint64_t serial, std::shared_ptr<pangle::RewardVideoAd> video);
    void OnRewardVideoError(uint64_t serial, int code, const std::string& message);
    void OnRewardVideoClosed(uint64_t serial);
    void OnFullScreenVideoLoaded(uint64_t serial, std::shared_ptr<pangle::FullScreenVideoAd> video);
    void OnFullScreenVideoError(uint64_t serial, int code, const std::string& message);
    void OnFullScreenVideoClosed(uint64_t serial);
    void OnExpressAdsLoaded(int type, std::vector<std::shared_ptr<pangle::ExpressAd>> ads);
    void OnExpressDislikeSelected(const std::shared_ptr<pangle::ExpressAd>& banner);

private:
    uint64_t rewardSerial_ = 0;  // the load in flight, or of the video held
    bool rewardLoading_ = false;
    bool rewardShowing_ = false;
    uint64_t fullScreenSerial_ = 0;
    bool fullScreenLoading_ = false;
    bool fullScreenShowing_ = false;
    bool activityFetched_ = false;
};

}  // namespace qv
