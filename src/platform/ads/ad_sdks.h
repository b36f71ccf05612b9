#pragma once
// Which advertising SDKs this build runs on: the real ones on a phone, the test network on the desktop
// and in tests. The app installs them before the first scene; the adapters find them here.
#include <memory>

#include "platform/ads/admob_sdk.h"
#include "platform/ads/pangle_sdk.h"

namespace qv {

class AdSdks {
public:
    static void Install(std::shared_ptr<admob::MobileAds> admob, std::shared_ptr<pangle::PangleSdk> pangle);
    /// Null when none is installed (the adapters then have nothing to show).
    static admob::MobileAds* AdMob();
    static pangle::PangleSdk* Pangle();
    static void Clear() { Install(nullptr, nullptr); }
};

}  // namespace qv
