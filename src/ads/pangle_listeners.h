#pragma once
// The Pangle adapter's listeners. Each holds the adapter (`pangolin`) and the load it belongs to, and
// hands every call to the frame loop before it touches anything.
#include <cstdint>

#include "ads/pangolin_controller.h"
#include "platform/ads/pangle_sdk.h"

namespace qv {

/// What the listeners of one load hold: the adapter, and the serial of the load they belong to.
template <class Interface>
class LoadListener : public Interface {
public:
    LoadListener(Ref<PangolinController> p, uint64_t s) : pangolin(p), serial(s) {}
    Ref<PangolinController> pangolin;
    uint64_t serial;
};

class RewardVideoAdListener final : public LoadListener<pangle::RewardVideoAdListener> {
public:
    using LoadListener::LoadListener;
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<pangle::RewardVideoAd> ad) override;
};

class RewardAdInteractionListener final : public LoadListener<pangle::RewardAdInteractionListener> {
public:
    using LoadListener::LoadListener;
    void OnAdClose() override;
};

class FullScreenVideoAdListener final : public LoadListener<pangle::FullScreenVideoAdListener> {
public:
    using LoadListener::LoadListener;
    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<pangle::FullScreenVideoAd> ad) override;
};

class FullScreenAdInteractionListener final : public LoadListener<pangle::FullScreenAdInteractionListener> {
public:
    using LoadListener::LoadListener;
    void OnAdClose() override;
};

/// What the banner's listeners hold: the adapter, and the banner's type.
template <class Interface>
class BannerListener : public Interface {
public:
    BannerListener(Ref<PangolinController> p, int t) : pangolin(p), type(t) {}
    Ref<PangolinController> pangolin;
    int type;
};

class ExpressAdListener final : public BannerListener<pangle::ExpressAdListener> {
public:
    using BannerListener::BannerListener;
    void OnError(int code, const std::string& message) override;
    void OnExpressAdLoad(std::vector<std::shared_ptr<pangle::ExpressAd>> ads) override;
};

class ExpressAdInteractionListener final : public BannerListener<pangle::ExpressAdInteractionListener> {
public:
    using BannerListener::BannerListener;
};

class ExpressAdDislikeCallback final : public BannerListener<pangle::ExpressAdDislikeCallback> {
public:
    ExpressAdDislikeCallback(Ref<PangolinController> p, int t, std::shared_ptr<pangle::ExpressAd> b)
        : BannerListener(p, t), banner(std::move(b)) {}
    void OnSelected(int index, const std::string& reason) override;
    std::weak_ptr<pangle::ExpressAd> banner;
};

/// Download notices of app advertisements: one log line each, nothing else.
class AppDownloadListener final : public pangle::AppDownloadListener {
public:
    explicit AppDownloadListener(Ref<PangolinController> p) : pangolin(p) {}
    void OnDownloadActive(long total, long current, const std::string& file, const std::string& app) override;
    void OnDownloadPaused(long total, long current, const std::string& file, const std::string& app) override;
    void OnDownloadFailed(long total, long current, const std::string& file, const std::string& app) override;
    void OnDownloadFinished(long total, const std::string& file, const std::string& app) override;
    void OnInstalled(const std::string& file, const std::string& app) override;
    Ref<PangolinController> pangolin;
};

}  // namespace qv
