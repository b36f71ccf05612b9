/*
 * Keeps shared ownership of both SDKs for the whole program; Install replaces the pair together,
 * and the getters lend raw pointers without passing on ownership.
 */
#include "platform/ads/ad_sdks.h"

namespace qv {
namespace {
std::shared_ptr<admob::MobileAds> g_admob;
std::shared_ptr<pangle::PangleSdk> g_pangle;
}  // namespace

void AdSdks::Install(std::shared_ptr<admob::MobileAds> admob, std::shared_ptr<pangle::PangleSdk> pangle) {
    g_admob = std::move(admob);
    g_pangle = std::move(pangle);
}

admob::MobileAds* AdSdks::AdMob() { return g_admob.get(); }
pangle::PangleSdk* AdSdks::Pangle() { return g_pangle.get(); }

}  // namespace qv
