#pragma once
// The shape of the Pangle network's SDK as the game uses it: one loader for every slot, reward videos,
// full-screen videos and express banners with their listeners, and the download notices of app
// advertisements. A phone build puts the real SDK behind these classes; the desktop puts the test
// network (test_network.h).
//
// Listener calls may arrive on any thread; the listeners hand them to the frame loop themselves.
#include <memory>
#include <string>
#include <vector>

namespace qv::pangle {

enum class AdOrientation { Vertical, Horizontal };

/// An immutable description of what a slot asks for; made with AdSlot::Builder.
class AdSlot {
public:
    class Builder;
    const std::string& codeId() const { return codeId_; }
    bool supportDeepLink() const { return supportDeepLink_; }
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    float expressWidth() const { return expressWidth_; }
    float expressHeight() const { return expressHeight_; }
    const std::string& userId() const { return userId_; }
    const std::string& mediaExtra() const { return mediaExtra_; }
    AdOrientation orientation() const { return orientation_; }
    int adCount() const { return adCount_; }

private:
    std::string codeId_;
    bool supportDeepLink_ = false;
    int imageWidth_ = 0, imageHeight_ = 0;
    float expressWidth_ = 0, expressHeight_ = 0;
    std::string userId_, mediaExtra_;
    AdOrientation orientation_ = AdOrientation::Vertical;
    int adCount_ = 1;
};

class AdSlot::Builder {
public:
    Builder& SetCodeId(std::string id) { s_.codeId_ = std::move(id); return *this; }
    Builder& SetSupportDeepLink(bool on) { s_.supportDeepLink_ = on; return *this; }
    Builder& SetImageAcceptedSize(int w, int h) { s_.imageWidth_ = w; s_.imageHeight_ = h; return *this; }
    Builder& SetExpressViewAcceptedSize(float w, float h) { s_.expressWidth_ = w; s_.expressHeight_ = h; return *this; }
    Builder& SetUserID(std::string id) { s_.userId_ = std::move(id); return *this; }
    Builder& SetMediaExtra(std::string extra) { s_.mediaExtra_ = std::move(extra); return *this; }
    Builder& SetOrientation(AdOrientation o) { s_.orientation_ = o; return *this; }
    Builder& SetAdCount(int n) { s_.adCount_ = n; return *this; }
    AdSlot Build() const { return s_; }

private:
    AdSlot s_;
};

/// Download notices of an advertisement for an app.
class AppDownloadListener {
public:
    virtual ~AppDownloadListener() = default;
    virtual void OnIdle() {}
    virtual void OnDownloadActive(long totalBytes, long currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadPaused(long totalBytes, long currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFailed(long totalBytes, long currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFinished(long totalBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

class RewardAdInteractionListener {
public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    /// The video was closed, watched to the end or not.
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnRewardVerify(bool /*rewardVerify*/, int /*rewardAmount*/, const std::string& /*rewardName*/) {}
};

class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) = 0;
    virtual void ShowRewardVideoAd() = 0;
};

class RewardVideoAdListener {
public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> /*ad*/) {}
    virtual void OnRewardVideoCached() {}
};

class FullScreenAdInteractionListener {
public:
    virtual ~FullScreenAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() {}
    virtual void OnSkippedVideo() {}
};

class FullScreenVideoAd {
public:
    virtual ~FullScreenVideoAd() = default;
    virtual void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenAdInteractionListener> l) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) = 0;
    virtual void ShowFullScreenVideoAd() = 0;
};

class FullScreenVideoAdListener {
public:
    virtual ~FullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnExpressFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> /*ad*/) {}
    virtual void OnFullScreenVideoCached() {}
};

/// The game's activity on the phone; opaque here.
class Activity {
public:
    virtual ~Activity() = default;
};

class ExpressAdInteractionListener {
public:
    virtual ~ExpressAdInteractionListener() = default;
    virtual void OnAdClicked() {}
    virtual void OnAdShow() {}
    virtual void OnAdViewRenderError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnAdViewRenderSucc(float /*width*/, float /*height*/) {}
    virtual void OnAdClose() {}
    virtual void OnAdRemove() {}
};

class ExpressAdDislikeCallback {
public:
    virtual ~ExpressAdDislikeCallback() = default;
    virtual void OnSelected(int index, const std::string& reason) = 0;
    virtual void OnCancel() {}
    virtual void OnRefuse() {}
};

class ExpressAd {
public:
    virtual ~ExpressAd() = default;
    virtual void SetSlideIntervalTime(int milliseconds) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) = 0;
    virtual void ShowExpressAd(Activity* activity, std::shared_ptr<ExpressAdInteractionListener> interaction,
                               std::shared_ptr<ExpressAdDislikeCallback> dislike) = 0;
    /// Takes the advertisement off the activity.
    virtual void Destroy() = 0;
};

class ExpressAdListener {
public:
    virtual ~ExpressAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) = 0;
};

/// Loads every slot. Exactly one of the listener's error or loaded calls follows each load.
class AdNative {
public:
    virtual ~AdNative() = default;
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> listener) = 0;
    virtual void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> listener) = 0;
};

/// The SDK's entry point.
class PangleSdk {
public:
    virtual ~PangleSdk() = default;
    virtual std::shared_ptr<AdNative> CreateAdNative() = 0;
    /// Asks for the phone permissions the SDK needs, when it has not got them.
    virtual void RequestPermissionIfNecessary() = 0;
    /// The game's current activity; null where there is none.
    virtual Activity* CurrentActivity() = 0;
};

}  // namespace qv::pangle
