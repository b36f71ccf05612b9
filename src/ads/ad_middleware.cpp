/*
 * Forwards advertisement requests to the adapter of the network the configuration picked. The
 * choice and the adapter are looked up afresh on each call through the static references their
 * components publish, so no network is cached here. A button press runs through AskForRewardedAd,
 * which tests readiness, and then ShowRewardAd, which binds the outcome in AdOutcomes before the
 * adapter shows anything.
 */
#include "ads/ad_middleware.h"

#include "ads/ad_outcomes.h"
#include "ads/google_ad_manager.h"
#include "ads/judge_server_connect.h"
#include "ads/pangolin_controller.h"
#include "language/localization.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"

namespace qv {

Ref<AdMiddleware> AdMiddleware::_adMiddleware;

namespace {
// Which network serves: none while the configuration is still waiting.
enum class Serving { None, AdMob, Pangle };
// useADType is read only once chosen() is true; from then on Facebook and OtherNetwork fall to
// AdMob as well.
Serving Chosen() {
    const JudgeServerConnect* c = JudgeServerConnect::_judgeServerConnect.get();
    if (!c || !c->chosen()) return Serving::None;
    return c->useADType == ADType::Pangle ? Serving::Pangle : Serving::AdMob;
}
}  // namespace

void AdMiddleware::Awake() { _adMiddleware = this; }

void AdMiddleware::OnDestroy() {
    // A router that was replaced by a later one must not clear the reference to its successor.
    if (_adMiddleware.get() == this) _adMiddleware.reset();
}

bool AdMiddleware::AdIsLoaded() const {
    switch (Chosen()) {
        case Serving::Pangle: {
            const PangolinController* p = PangolinController::_pangolinController.get();
            return p && p->isRewardedADLoaded();
        }
        case Serving::AdMob: {
            const GoogleAdManager* g = GoogleAdManager::_googleAdManager.get();
            return g && g->AdIsLoaded();
        }
        case Serving::None: break;
    }
    return false;
}

void AdMiddleware::ShowRewardAd(AdType adType) {
    const Serving s = Chosen();
    PangolinController* p = PangolinController::_pangolinController.get();
    GoogleAdManager* g = GoogleAdManager::_googleAdManager.get();
    // Tested before anything is bound: a request that cannot reach an adapter would otherwise
    // overwrite the pending binding and leave Waiting() true.
    if ((s == Serving::Pangle && !p) || (s == Serving::AdMob && !g) || s == Serving::None) {
        QV_LOG_INFO("rewarded advertisement %s asked for; no network is serving yet", AdTypeName(adType));
        return;
    }
    AdOutcomes::Asked(adType);
    if (s == Serving::Pangle) p->ShowRewardedAd(adType);
    else g->ShowRewardAd(adType);
}

void AdMiddleware::ShowInterstitialAd() {
    switch (Chosen()) {
        case Serving::Pangle:
            if (PangolinController* p = PangolinController::_pangolinController.get()) p->ShowFullScreenVideoAd();
            break;
        case Serving::AdMob:
            if (GoogleAdManager* g = GoogleAdManager::_googleAdManager.get()) g->ShowInterstitialAd();
            break;
        case Serving::None: break;
    }
}

bool RewardedAdReady() {
    const AdMiddleware* ads = AdMiddleware::_adMiddleware.get();
    return ads && ads->AdIsLoaded();
}

bool AskForRewardedAd(AdType adType) { return AskForRewardedAd(adType, EventSystem::currentSelectedGameObject()); }

bool AskForRewardedAd(AdType adType, GameObject* button) {
    Localization* loc = Localization::_localization.get();
    // Set before the show, because Asked copies this button into the binding, and before Fail,
    // which marks it.
    if (loc) loc->button = button;
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware.get(); ads && ads->AdIsLoaded()) {
        ads->ShowRewardAd(adType);
        return true;
    }
    if (loc) loc->Fail();
    return false;
}

}  // namespace qv
