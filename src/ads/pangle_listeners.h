#pragma once
// The Pangle adapter's listeners. Each holds the adapter (`pangolin`) and the load it belongs to, and
// hands every call to the frame loop before it touches anything.
#include <cstdint>

#include "ads/pangolin_controller.h"
#include "platform/ads/pangle_sdk.h"

namespace qv {

class RewardVideoAdListener final : public pangle::RewardVideoAdListener {
public:
    RewardVideoAdListener(Ref<PangolinController> p, uint64_t s) : pangolin(p), serial(s) {}
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<pangle::RewardVideoAd> ad) override;
    Ref<PangolinController> pangolin;
    uint64_t serial;
};

class RewardAdInteractionListener final : public pangle::RewardAdInteractionListener {
public:
    RewardAdInteractionListener(Ref<PangolinController> p, uint64_t s) : pangolin(p), serial(s) {}
    void OnAdClose() override;
    Ref<PangolinController> pangolin;
    uint64_t serial;
};

class FullScreenVideoAdListener final : public pangle::FullScreenVideoAdListener {
public:
    FullScreenVideoAdListener(Ref<PangolinController> p, uint64_t s) : pangolin(p), serial(s) {}
    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<pangle::FullScreenVideoAd> ad) override;
    Ref<PangolinController> pangolin;
    uint64_t serial;
};

class FullScreenAdInteractionListener final : public pangle::FullScreenAdInteractionListener {
public:
    FullScreenAdInteractionListener(Ref<PangolinController> p, uint64_t s) : pangolin(p), serial(s) {}
    void OnAdClose() override;
    Ref<PangolinController> pangolin;
    uint64_t serial;
};

class ExpressAdListener final : public pangle::ExpressAdListener {
public:
    ExpressAdListener(Ref<PangolinController> p, int t) : pangolin(p), type(t) {}
    void OnError(int code, const std::string& message) override;
    void OnExpressAdLoad(std::vector<std::shared_ptr<pangle::ExpressAd>> ads) override;
    Ref<PangolinController> pangolin;
    int type;
};

class ExpressAdInteractionListener final : public pangle::ExpressAdInteractionListener {
public:
    ExpressAdInteractionListener(Ref<PangolinController> p, int t) : pangolin(p), type(t) {}
    Ref<PangolinController> pangolin;
    int type;
};

class ExpressAdDislikeCallback final : public pangle::ExpressAdDislikeCallback {
public:
    ExpressAdDislikeCallback(Ref<PangolinController> p, int t, std::shared_ptr<pangle::ExpressAd> b)
        : pangolin(p), type(t), banner(std::move(b)) {}
    void OnSelected(int index, const std::string& reason) override;
    Ref<PangolinController> pangolin;
    int type;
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
