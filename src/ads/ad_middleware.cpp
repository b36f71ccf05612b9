#include "ads/ad_middleware.h"

#include "platform/core/log.h"

namespace qv {

Ref<AdMiddleware> AdMiddleware::_adMiddleware;

void AdMiddleware::Awake() { _adMiddleware = this; }

void AdMiddleware::OnDestroy() {
    if (_adMiddleware.get() == this) _adMiddleware.reset();
}

bool AdMiddleware::AdIsLoaded() const { return false; }

void AdMiddleware::ShowRewardAd(AdType adType) {
    QV_LOG_INFO("rewarded advertisement %d asked for; no ad network is connected", static_cast<int>(adType));
}

void AdMiddleware::ShowInterstitialAd() {}

bool RewardedAdReady() {
    const AdMiddleware* ads = AdMiddleware::_adMiddleware.get();
    return ads && ads->AdIsLoaded();
}

}  // namespace qv
