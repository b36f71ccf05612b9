/*
 * Hands out the server host and advertisement ids compiled in through build macros, and checks the
 * shape of an id without asking any network whether it exists.
 */
#include "ads/ad_settings.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace qv::ad_settings {

const char* ConfigHost() { return QV_AD_CONFIG_HOST; }
const char* AdMobRewardedId() { return QV_ADMOB_REWARDED_ID; }
const char* AdMobInterstitialId() { return QV_ADMOB_INTERSTITIAL_ID; }
const char* AdMobBannerId() { return QV_ADMOB_BANNER_ID; }
const char* PangleRewardCodeId() { return QV_PANGLE_REWARD_CODE_ID; }
const char* PangleFullScreenCodeId() { return QV_PANGLE_FULLSCREEN_CODE_ID; }
const char* PangleBannerCodeId() { return QV_PANGLE_BANNER_CODE_ID; }

namespace {
// The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can be.
bool Digits(std::string_view s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

// After the 11-character prefix the first slash splits the rest into 16 and 10 digits. A second
// slash fails the digit test, and null reads as empty and is refused.
bool IsAdMobUnitId(const char* id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    const std::string_view s = id ? id : "";
    if (s.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = s.substr(prefix.size());
    const size_t slash = rest.find('/');
    return slash != std::string_view::npos && Digits(rest.substr(0, slash), 16) && Digits(rest.substr(slash + 1), 10);
}

bool IsPangleCodeId(const char* id) { return Digits(id ? id : "", 9); }

}  // namespace qv::ad_settings
