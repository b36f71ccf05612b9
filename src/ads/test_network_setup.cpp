#include "ads/test_network_setup.h"

#include <cstdlib>

#include "platform/ads/ad_sdks.h"
#include "platform/core/log.h"

namespace qv {

TestAdTexts TestAdTextsFor(Language language) {
    // The page's title, its four kinds (rewarded, interstitial, reward video, full-screen video), the two
    // countdowns, the reward notice, the close button and the reading direction; English is the default.
    switch (language) {
        case Language::CN:
            return {"测试广告", "激励广告", "插屏广告", "激励视频", "全屏视频",
                    "{0} 秒后获得奖励", "{0} 秒后结束", "已获得奖励", "关闭", false};
        case Language::AR:
            return {"إعلان تجريبي", "إعلان بمكافأة", "إعلان بيني", "فيديو بمكافأة", "فيديو بملء الشاشة",
                    "المكافأة بعد {0} ث", "ينتهي بعد {0} ث", "حصلت على المكافأة", "إغلاق", true};
        case Language::EN: break;
    }
    return {};
}

void InstallTestNetwork(bool headless) {
    const char* words = std::getenv("QUORVANE_TEST_ADS");
    std::string error;
    auto behaviour = TestNetworkBehaviour::Parse(words ? words : "", error);
    if (!behaviour) {
        QV_LOG_WARN("QUORVANE_TEST_ADS: %s; the test network fills as usual", error.c_str());
        behaviour = TestNetworkBehaviour{};
    }
    if (headless) {
        // Headless frames outrun the wall clock; a load that waits for it would miss the script's taps.
        behaviour->autoClose = true;
        if (behaviour->loadSeconds < 1) behaviour->loadSeconds = 0;
        behaviour->eventGapSeconds = 0;
    }
    auto net = TestNetwork::Create(*behaviour);
    net->SetTexts([] { return TestAdTextsFor(Localization::Current()); });
    AdSdks::Install(net->AdMob(), net->Pangle());
}

void UninstallAdNetworks() { AdSdks::Clear(); }

}  // namespace qv
