/*
 * Carries SDK callbacks over to the adapter's handlers. A callback about a video or a loaded
 * banner copies its arguments, with the load's serial or the banner's type, into a closure that
 * OnMain posts; the matching PangolinController handler then decides on the main thread whether
 * the report still counts. Banner load errors and download notices end as a log line and leave the
 * adapter's state alone.
 */
#include "ads/pangle_listeners.h"

#include "platform/core/log.h"
#include "platform/core/main_thread.h"

namespace qv {
namespace {

// Runs f with the live adapter on the main thread; nothing if the adapter went meanwhile.
template <class F>
void OnMain(Ref<PangolinController> p, F f) {
    // The Ref is copied into the closure and resolved when the closure runs, not when it is
    // posted, so an adapter destroyed in between is simply skipped.
    MainThread::Post([p, f = std::move(f)] {
        if (PangolinController* c = p.get()) f(*c);
    });
}

void Notice(LogLevel level, const char* line) {
    // The closure keeps the bare pointer, so `line` must outlive the queue; the callers below pass
    // string literals.
    MainThread::Post([level, line] { Log(level, "Pangle: %s", line); });
}

}  // namespace

void RewardVideoAdListener::OnError(int code, const std::string& message) {
    // Copies of `serial` and `message` travel in the closure because the listener and the caller's
    // string may be gone by the time it runs.
    OnMain(pangolin, [s = serial, code, message](PangolinController& c) { c.OnRewardVideoError(s, code, message); });
}

void RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<pangle::RewardVideoAd> ad) {
    OnMain(pangolin, [s = serial, ad](PangolinController& c) { c.OnRewardVideoLoaded(s, ad); });
}

void RewardAdInteractionListener::OnAdClose() {
    OnMain(pangolin, [s = serial](PangolinController& c) { c.OnRewardVideoClosed(s); });
}

void FullScreenVideoAdListener::OnError(int code, const std::string& message) {
    OnMain(pangolin, [s = serial, code, message](PangolinController& c) { c.OnFullScreenVideoError(s, code, message); });
}

void FullScreenVideoAdListener::OnFullScreenVideoAdLoad(std::shared_ptr<pangle::FullScreenVideoAd> ad) {
    OnMain(pangolin, [s = serial, ad](PangolinController& c) { c.OnFullScreenVideoLoaded(s, ad); });
}

void FullScreenAdInteractionListener::OnAdClose() {
    OnMain(pangolin, [s = serial](PangolinController& c) { c.OnFullScreenVideoClosed(s); });
}

void ExpressAdListener::OnError(int code, const std::string& message) {
    // A banner load raises no loading flag in the adapter, so there is nothing to reset here.
    MainThread::Post([code, message] { QV_LOG_WARN("Pangle: express banner did not load (%d: %s)", code, message.c_str()); });
}

void ExpressAdListener::OnExpressAdLoad(std::vector<std::shared_ptr<pangle::ExpressAd>> ads) {
    OnMain(pangolin, [t = type, ads = std::move(ads)](PangolinController& c) { c.OnExpressAdsLoaded(t, ads); });
}

void ExpressAdDislikeCallback::OnSelected(int, const std::string&) {
    // A weak pointer is captured, so a queued dislike does not prolong the banner's life; a banner
    // released before the closure runs is ignored.
    OnMain(pangolin, [b = banner](PangolinController& c) {
        if (auto banner = b.lock()) c.OnExpressDislikeSelected(banner);
    });
}

void AppDownloadListener::OnDownloadActive(long, long, const std::string&, const std::string&) {
    Notice(LogLevel::Info, "下载中，点击下载区域暂停");
}
void AppDownloadListener::OnDownloadPaused(long, long, const std::string&, const std::string&) {
    Notice(LogLevel::Info, "下载暂停，点击下载区域继续");
}
void AppDownloadListener::OnDownloadFailed(long, long, const std::string&, const std::string&) {
    Notice(LogLevel::Error, "下载失败，点击下载区域重新下载");
}
void AppDownloadListener::OnDownloadFinished(long, const std::string&, const std::string&) {
    Notice(LogLevel::Info, "下载完成，点击下载区域重新下载");
}
void AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    Notice(LogLevel::Info, "安装完成，点击下载区域打开");
}

}  // namespace qv
