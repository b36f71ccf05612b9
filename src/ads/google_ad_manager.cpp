/*
 * Drives AdMob's rewarded, interstitial and banner advertisements from one component. SDK events
 * are posted to the frame loop with the serial of their advertisement, and the handlers compare it
 * with the current serial and state before acting. A rewarded advertisement goes from Loading to
 * Loaded to Showing, and its close starts the next load; an interstitial is created on request and
 * shown as soon as it is loaded. Both kinds keep the music position in the same field `t` between
 * opening and close.
 */
#include "ads/google_ad_manager.h"

#include "ads/ad_keys.h"
#include "ads/ad_host.h"
#include "ads/ad_outcomes.h"
#include "ads/ad_settings.h"
#include "ads/judge_server_connect.h"
#include "language/localization.h"
#include "platform/ads/ad_sdks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"

namespace qv {

Ref<GoogleAdManager> GoogleAdManager::_googleAdManager;

namespace {

// An SDK event as a closure for the frame loop: it runs against the adapter only if the adapter still
// exists, and passes the serial of the advertisement it came from.
template <class... Args>
auto OnMain(Ref<GoogleAdManager> self, uint64_t serial, void (GoogleAdManager::*handler)(uint64_t, Args...)) {
    // The arguments are copied into the closure because the SDK's references, such as the AdError,
    // may be gone by the time the frame loop runs it.
    return [self, serial, handler](const std::decay_t<Args>&... args) {
        MainThread::Post([self, serial, handler, args...] {
            if (GoogleAdManager* g = self.get()) (g->*handler)(serial, args...);
        });
    };
}

admob::MobileAds* Sdk() {
    admob::MobileAds* sdk = AdSdks::AdMob();
    if (!sdk) QV_LOG_INFO("AdMob: no SDK in this build; no advertisements");
    return sdk;
}

bool InMainMenu() { return SceneManager::GetActiveScene().name == "Main"; }

}  // namespace

void GoogleAdManager::Awake() { KeepSingle(this, _googleAdManager); }

void GoogleAdManager::OnDestroy() {
    if (_googleAdManager.get() == this) _googleAdManager.reset();
}

// BuildAdObjects leaves this object inactive until SwitchAd has settled the network, so useADType
// can be read here without asking chosen().
void GoogleAdManager::Start() {
    const JudgeServerConnect* c = JudgeServerConnect::_judgeServerConnect.get();
    if (c && c->useADType != ADType::Pangle) RequestAndLoadRewardedAd();
}

// The SDK's own flag is not enough: the state test also rules out the advertisement now on view,
// so it cannot be offered twice.
bool GoogleAdManager::AdIsLoaded() const { return rewardedAd && rewardedAd->IsLoaded() && rewarded_ != Rewarded::Showing; }

void GoogleAdManager::RequestAndLoadRewardedAd() {
    admob::MobileAds* sdk = Sdk();
    if (!sdk) return;
    if (!ad_settings::IsAdMobUnitId(ad_settings::AdMobRewardedId())) {
        QV_LOG_WARN("AdMob: rewarded unit id \"%s\" is not an ad-unit id; no rewarded advertisements",
                    ad_settings::AdMobRewardedId());
        return;
    }
    // Raised before the new advertisement exists, so events of the previous one no longer match:
    // after a reload from serial 1 to 2, a late close carrying 1 is ignored.
    const uint64_t serial = ++rewardedSerial_;
    rewardedAd = sdk->CreateRewardedAd(ad_settings::AdMobRewardedId());
    if (!rewardedAd) return;
    rewarded_ = Rewarded::Loading;
    Ref<GoogleAdManager> self(this);
    admob::RewardedAdEvents ev;
    ev.onAdLoaded = OnMain(self, serial, &GoogleAdManager::OnRewardedLoaded);
    ev.onAdFailedToLoad = OnMain(self, serial, &GoogleAdManager::OnRewardedFailed);
    ev.onAdOpening = OnMain(self, serial, &GoogleAdManager::OnRewardedOpening);
    auto earned = OnMain(self, serial, &GoogleAdManager::OnRewardedEarned);
    // The SDK's reward amount is dropped; what is paid depends on adType alone.
    ev.onUserEarnedReward = [earned](const admob::Reward&) { earned(); };
    ev.onAdClosed = OnMain(self, serial, &GoogleAdManager::OnRewardedClosed);
    // Subscribed before loading, so an advertisement that loads at once still has its event heard.
    rewardedAd->Subscribe(std::move(ev));
    rewardedAd->LoadAd(admob::AdRequest{});
}

void GoogleAdManager::OnRewardedLoaded(uint64_t serial) {
    if (serial != rewardedSerial_ || rewarded_ != Rewarded::Loading) return;
    rewarded_ = Rewarded::Loaded;
    // The menu's buttons only: a battle's buttons ask when they are pressed, and the menu refreshes its
    // own as its pop-ups open.
    if (InMainMenu())
        if (AdHost* host = AdHost::Live()) host->RefreshAdButtons(AdIsLoaded());
}

void GoogleAdManager::OnRewardedFailed(uint64_t serial, const admob::AdError& e) {
    if (serial != rewardedSerial_ || rewarded_ != Rewarded::Loading) return;
    // No retry: the next close would load again, and without an advertisement there is none.
    QV_LOG_WARN("AdMob: the rewarded advertisement did not load (%d: %s); none this run", e.code, e.message.c_str());
    rewarded_ = Rewarded::None;
}

void GoogleAdManager::OnRewardedOpening(uint64_t serial) {
    // Acts on the first opening only, since a second save would overwrite the position in `t`
    // after the music has stopped.
    if (serial != rewardedSerial_ || rewarded_ != Rewarded::Showing || rewardOpened_) return;
    rewardOpened_ = true;
    t = SaveAndStopMusic();
}

void GoogleAdManager::OnRewardedEarned(uint64_t serial) {
    // The reward must come before the close, which leaves Showing and moves the serial on.
    // rewardPaid_ stops a repeated event from paying again.
    if (serial != rewardedSerial_ || rewarded_ != Rewarded::Showing || rewardPaid_) return;
    rewardPaid_ = true;
    HandleShowResult();
}

void GoogleAdManager::OnRewardedClosed(uint64_t serial) {
    if (serial != rewardedSerial_ || rewarded_ != Rewarded::Showing) return;
    // Showing has to end even if the reload below returns early, for instance without an SDK;
    // otherwise showing() would stay true.
    rewarded_ = Rewarded::None;
    RequestAndLoadRewardedAd();
    ResumeMusic(t);
}

void GoogleAdManager::ShowRewardAd(AdType value) {
    adType = value;
    ShowRewardedAd();
}

// Reached directly or through ShowRewardAd, so readiness is tested again here even though the
// router has asked already.
void GoogleAdManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->IsLoaded() || rewarded_ == Rewarded::Showing) {
        if (Localization* loc = Localization::_localization.get()) loc->Fail();
        return;
    }
    // Set before Show, because the opening, earned and closed handlers ignore events in any other
    // state. The two flags start afresh for this showing.
    rewarded_ = Rewarded::Showing;
    rewardOpened_ = false;
    rewardPaid_ = false;
    rewardedAd->Show();
}

void GoogleAdManager::HandleShowResult() { AdOutcomes::HandleShowResult(adType); }

void GoogleAdManager::ShowInterstitialAd() {
    if (isRemoveAd) return;
    admob::MobileAds* sdk = Sdk();
    if (!sdk) return;
    // An earlier interstitial is discarded even if it was still loading, and the new serial
    // silences its remaining events.
    if (interstitialAd) interstitialAd->Destroy();
    const uint64_t serial = ++interstitialSerial_;
    interstitialShown_ = false;
    interstitialClosed_ = false;
    interstitialMusicSaved_ = false;
    interstitialAd = sdk->CreateInterstitialAd(ad_settings::AdMobInterstitialId());
    if (!interstitialAd) return;
    Ref<GoogleAdManager> self(this);
    admob::InterstitialAdEvents ev;
    ev.onAdLoaded = OnMain(self, serial, &GoogleAdManager::OnInterstitialLoaded);
    ev.onAdOpening = OnMain(self, serial, &GoogleAdManager::OnInterstitialOpening);
    ev.onAdClosed = OnMain(self, serial, &GoogleAdManager::OnInterstitialClosed);
    interstitialAd->Subscribe(std::move(ev));
    interstitialAd->LoadAd(admob::AdRequest{});
    // An advertisement that is ready at once is shown here, with the music stopped and the game's
    // time frozen first. Otherwise OnInterstitialLoaded shows it later and the music pauses at its
    // opening, with the time scale left alone.
    if (interstitialAd->IsLoaded()) {
        interstitialMusicSaved_ = true;
        t = SaveAndStopMusic();
        Time::timeScale(0);
        ShowLoadedInterstitial();
    }
}

void GoogleAdManager::ShowLoadedInterstitial() {
    // When ShowInterstitialAd has already shown the advertisement, its queued loaded event still
    // arrives here; the flag keeps it from being shown twice.
    if (interstitialShown_ || !interstitialAd) return;
    interstitialShown_ = true;
    interstitialAd->Show();
}

void GoogleAdManager::OnInterstitialLoaded(uint64_t serial) {
    if (serial == interstitialSerial_) ShowLoadedInterstitial();
}

void GoogleAdManager::OnInterstitialOpening(uint64_t serial) {
    if (serial != interstitialSerial_ || !interstitialShown_) return;
    // The immediate path has saved the position and stopped the music already, so `t` must not be
    // written again.
    if (interstitialMusicSaved_) return;
    // The position is kept here too, so the music goes on where it paused, not where an older
    // advertisement left it.
    interstitialMusicSaved_ = true;
    t = MusicPosition();
    PauseMusic();
}

void GoogleAdManager::OnInterstitialClosed(uint64_t serial) {
    if (serial != interstitialSerial_ || !interstitialShown_ || interstitialClosed_) return;
    // Marked first, so a repeated close cannot restart the music or reset the time scale later in
    // play.
    interstitialClosed_ = true;
    Time::timeScale(1);
    ResumeMusic(t);
    // RemoveAds may have dropped the advertisement while it was on view; time and music are
    // restored above either way.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

// Destroys the former banner first, so repeated calls never stack two at the bottom of the screen.
void GoogleAdManager::RequestBannerAd() {
    admob::MobileAds* sdk = Sdk();
    if (!sdk) return;
    if (bannerView) bannerView->Destroy();
    bannerView = sdk->CreateBannerView(ad_settings::AdMobBannerId(), admob::AdSize::SmartBanner(),
                                       admob::AdPosition::Bottom);
    if (bannerView) bannerView->LoadAd(admob::AdRequest{});
}

// Rewarded advertisements are untouched. The flag makes ShowInterstitialAd return at once, while
// the stored key keeps the choice on record.
void GoogleAdManager::RemoveAds() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    Store::SetInt(ad_keys::RemoveAds, 1);
    isRemoveAd = true;
}

}  // namespace qv
