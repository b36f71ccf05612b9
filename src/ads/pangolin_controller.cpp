/*
 * Runs two video slots through the same cycle: load, hold, show, close, load again. Each slot has
 * a loading flag, a showing flag and a serial that grows with each load; the serial travels with
 * the listeners, and a handler drops a report whose serial or flag does not fit. Start makes the
 * first loads only if JudgeServerConnect already names Pangle, so the choice has to come before
 * this component starts. The banner stands apart: it has no serial, and a newer one replaces the
 * one held.
 */
#include "ads/pangolin_controller.h"

#include "ads/ad_host.h"
#include "ads/ad_outcomes.h"
#include "ads/ad_settings.h"
#include "ads/judge_server_connect.h"
#include "ads/pangle_listeners.h"
#include "platform/ads/ad_sdks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/scene/scene_manager.h"

namespace qv {

Ref<PangolinController> PangolinController::_pangolinController;

namespace {

pangle::AdSlot RewardSlot() {
    return pangle::AdSlot::Builder()
        .SetCodeId(ad_settings::PangleRewardCodeId())
        .SetSupportDeepLink(true)
        .SetImageAcceptedSize(1080, 1920)
        .SetUserID(PangolinController::kUserId)
        .SetMediaExtra(PangolinController::kMediaExtra)
        .SetOrientation(pangle::AdOrientation::Horizontal)
        .Build();
}

pangle::AdSlot FullScreenSlot() {
    return pangle::AdSlot::Builder()
        .SetCodeId(ad_settings::PangleFullScreenCodeId())
        .SetExpressViewAcceptedSize(400, 80)
        .SetSupportDeepLink(true)
        .SetImageAcceptedSize(1080, 1920)
        .SetOrientation(pangle::AdOrientation::Horizontal)
        .Build();
}

pangle::AdSlot BannerSlot() {
    // The screen width is read when the slot is built, so each banner load asks for the width of
    // that moment.
    return pangle::AdSlot::Builder()
        .SetCodeId(ad_settings::PangleBannerCodeId())
        .SetExpressViewAcceptedSize(static_cast<float>(Screen::width()), 40)
        .SetSupportDeepLink(true)
        .SetImageAcceptedSize(1080, 1920)
        .SetAdCount(1)
        .SetOrientation(pangle::AdOrientation::Horizontal)
        .Build();
}

// The load methods call this before they raise their loading flag, so a refused id leaves the slot
// idle rather than waiting for an answer that cannot come.
bool CheckCodeId(const char* slot, const char* id) {
    if (ad_settings::IsPangleCodeId(id)) return true;
    QV_LOG_WARN("Pangle: %s code id \"%s\" is not a code id; nothing loads there", slot, id);
    return false;
}

}  // namespace

void PangolinController::Awake() { KeepSingle(this, _pangolinController); }

void PangolinController::OnDestroy() {
    // A duplicate adapter is destroyed too, and it must not clear the reference to the survivor.
    if (_pangolinController.get() == this) _pangolinController.reset();
}

void PangolinController::Start() {
    const JudgeServerConnect* c = JudgeServerConnect::_judgeServerConnect.get();
    if (!c || c->useADType != ADType::Pangle) return;
    LoadRewardVideoAd();
    LoadFullScreenVideoAd();
}

pangle::AdNative* PangolinController::AdNative() {
    pangle::PangleSdk* sdk = AdSdks::Pangle();
    if (!sdk) {
        QV_LOG_INFO("Pangle: no SDK in this build; no advertisements");
        return nullptr;
    }
    // A separate flag, not a null test on `activity`, marks the fetch as done: a null answer is
    // kept and not asked for again.
    if (!activityFetched_) {
        activityFetched_ = true;
        activity = sdk->CurrentActivity();
    }
    if (!adNative) adNative = sdk->CreateAdNative();
    sdk->RequestPermissionIfNecessary();
    return adNative.get();
}

// ---- Reward video ------------------------------------------------------------------------------

void PangolinController::LoadRewardVideoAd() {
    // Loading again while a video is held or on its way would raise the serial, and the close of
    // the held video would then be dropped as stale.
    if (rewardAd || rewardLoading_) return;
    if (!CheckCodeId("reward video", ad_settings::PangleRewardCodeId())) return;
    pangle::AdNative* loader = AdNative();
    if (!loader) return;
    rewardLoading_ = true;
    // The serial is raised before it is handed over, so the first load carries 1. Should a report
    // of load 1 arrive after load 2 has begun, 1 no longer equals rewardSerial_ and the handler
    // ignores it.
    loader->LoadRewardVideoAd(RewardSlot(), std::make_shared<RewardVideoAdListener>(Ref(this), ++rewardSerial_));
}

void PangolinController::OnRewardVideoLoaded(uint64_t serial, std::shared_ptr<pangle::RewardVideoAd> video) {
    // A repeated answer to the same load finds rewardLoading_ already lowered, so it cannot
    // replace the video held.
    if (serial != rewardSerial_ || !rewardLoading_ || !video) return;
    rewardLoading_ = false;
    // The close listener is attached before the video is put in rewardAd, where ShowRewardedAd can
    // reach it. It carries the serial of its load, which stays current until the next load.
    video->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(Ref(this), serial));
    video->SetDownloadListener(std::make_shared<AppDownloadListener>(Ref(this)));
    rewardAd = std::move(video);
    // The menu's buttons only: a battle's buttons ask when they are pressed.
    if (SceneManager::GetActiveScene().name == "Main")
        if (AdHost* host = AdHost::Live()) host->RefreshAdButtons(isRewardedADLoaded());
}

void PangolinController::OnRewardVideoError(uint64_t serial, int code, const std::string& message) {
    if (serial != rewardSerial_ || !rewardLoading_) return;
    rewardLoading_ = false;
    // No retry: only a close loads again, so the slot stays empty for the run.
    QV_LOG_WARN("Pangle: the reward video did not load (%d: %s); none until the next close", code, message.c_str());
}

void PangolinController::ShowRewardedAd(AdType value) {
    // While a video is on view this returns before adType changes, so the close pays for the
    // purpose the video was opened for.
    if (rewardShowing_) return;
    adType = value;
    // Without a video the music would stop with nothing to resume it.
    if (!rewardAd) return;
    // The music position stays in `t` until OnRewardVideoClosed hands it to ResumeMusic.
    t = SaveAndStopMusic();
    rewardShowing_ = true;
    rewardAd->ShowRewardVideoAd();
}

void PangolinController::OnRewardVideoClosed(uint64_t serial) {
    // The first close lowers rewardShowing_, so a second close of the same video neither pays
    // again nor starts another load.
    if (serial != rewardSerial_ || !rewardShowing_) return;
    rewardShowing_ = false;
    ResumeMusic(t);
    // The close does not say whether the video was watched to the end: it pays either way.
    AdOutcomes::HandleShowResult(adType);
    // The slot has to be emptied first, because LoadRewardVideoAd returns at once while rewardAd
    // is set.
    rewardAd.reset();
    LoadRewardVideoAd();
}

// ---- Full-screen video -------------------------------------------------------------------------

void PangolinController::LoadFullScreenVideoAd() {
    // The same guard as for the reward video, with flags and a serial of its own, so the two slots
    // can load side by side.
    if (fullScreenVideoAd || fullScreenLoading_) return;
    if (!CheckCodeId("full-screen video", ad_settings::PangleFullScreenCodeId())) return;
    pangle::AdNative* loader = AdNative();
    if (!loader) return;
    fullScreenLoading_ = true;
    loader->LoadFullScreenVideoAd(FullScreenSlot(),
                                  std::make_shared<FullScreenVideoAdListener>(Ref(this), ++fullScreenSerial_));
}

void PangolinController::OnFullScreenVideoLoaded(uint64_t serial, std::shared_ptr<pangle::FullScreenVideoAd> video) {
    if (serial != fullScreenSerial_ || !fullScreenLoading_ || !video) return;
    fullScreenLoading_ = false;
    video->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenAdInteractionListener>(Ref(this), serial));
    video->SetDownloadListener(std::make_shared<AppDownloadListener>(Ref(this)));
    fullScreenVideoAd = std::move(video);
}

void PangolinController::OnFullScreenVideoError(uint64_t serial, int code, const std::string& message) {
    // An error counts only while the load is open; one that comes after the video has arrived
    // leaves the held video in place.
    if (serial != fullScreenSerial_ || !fullScreenLoading_) return;
    fullScreenLoading_ = false;
    QV_LOG_WARN("Pangle: the full-screen video did not load (%d: %s); none until the next close", code,
                message.c_str());
}

void PangolinController::ShowFullScreenVideoAd() {
    // The music keeps playing.
    if (!fullScreenVideoAd || fullScreenShowing_) return;
    fullScreenShowing_ = true;
    fullScreenVideoAd->ShowFullScreenVideoAd();
}

void PangolinController::OnFullScreenVideoClosed(uint64_t serial) {
    if (serial != fullScreenSerial_ || !fullScreenShowing_) return;
    fullScreenShowing_ = false;
    // Emptied before the reload, which would otherwise see a held video and return.
    fullScreenVideoAd.reset();
    LoadFullScreenVideoAd();
}

// ---- Express banner ----------------------------------------------------------------------------

void PangolinController::LoadExpressBannerAd() {
    // Nothing here guards against a load in flight: two calls start two loads, and the later
    // answer replaces the earlier banner.
    if (!CheckCodeId("express banner", ad_settings::PangleBannerCodeId())) return;
    if (pangle::AdNative* loader = AdNative())
        loader->LoadExpressBannerAd(BannerSlot(), std::make_shared<ExpressAdListener>(Ref(this), 1));
}

void PangolinController::OnExpressAdsLoaded(int type, std::vector<std::shared_ptr<pangle::ExpressAd>> ads) {
    // 1 is the type LoadExpressBannerAd gives its listener. An empty list or a null first entry
    // leaves the present banner as it is.
    if (ads.empty() || type != 1 || !ads.front()) return;
    // The old banner is destroyed before its pointer is overwritten, as the adapter keeps no other
    // reference through which to do it later.
    if (mExpressBannerAd) mExpressBannerAd->Destroy();
    mExpressBannerAd = ads.front();
    mExpressBannerAd->SetSlideIntervalTime(30000);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AppDownloadListener>(Ref(this)));
    mExpressBannerAd->ShowExpressAd(activity, std::make_shared<ExpressAdInteractionListener>(Ref(this), 0),
                                    std::make_shared<ExpressAdDislikeCallback>(Ref(this), 0, mExpressBannerAd));
}

void PangolinController::OnExpressDislikeSelected(const std::shared_ptr<pangle::ExpressAd>& banner) {
    // Compared by identity, so a dislike chosen on a banner that has since been replaced does not
    // destroy the current one.
    if (!mExpressBannerAd || banner != mExpressBannerAd) return;
    mExpressBannerAd->Destroy();
    mExpressBannerAd.reset();
}

}  // namespace qv
