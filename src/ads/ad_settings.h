#pragma once
// Settings of the build (CMake cache variables of the same names): the configuration server's host and
// the networks' advertisement ids. Test ids by default.

namespace qv::ad_settings {

/// QV_AD_CONFIG_HOST: the configuration server's host name or address.
const char* ConfigHost();
/// QV_ADMOB_REWARDED_ID, QV_ADMOB_INTERSTITIAL_ID, QV_ADMOB_BANNER_ID: "ca-app-pub-" + 16 digits + "/" +
/// 10 digits.
const char* AdMobRewardedId();
const char* AdMobInterstitialId();
const char* AdMobBannerId();
/// QV_PANGLE_REWARD_CODE_ID, QV_PANGLE_FULLSCREEN_CODE_ID, QV_PANGLE_BANNER_CODE_ID: 9 digits.
const char* PangleRewardCodeId();
const char* PangleFullScreenCodeId();
const char* PangleBannerCodeId();

/// The AdMob ad-unit form above.
bool IsAdMobUnitId(const char* id);
/// The Pangle code-id form above.
bool IsPangleCodeId(const char* id);

}  // namespace qv::ad_settings
