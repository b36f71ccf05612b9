#include "ads/test_network_setup.h"

#include <cstdlib>

#include "platform/ads/ad_sdks.h"
#include "platform/core/log.h"

namespace qv {

TestAdTexts TestAdTextsFor(Language language) {
    TestAdTexts t;
    switch (language) {
        case Language::CN:
            t.title = "测试广告";
            t.rewarded = "激励广告";
            t.interstitial = "插屏广告";
            t.rewardVideo = "激励视频";
            t.fullScreenVideo = "全屏视频";
            t.rewardIn = "{0} 秒后获得奖励";
            t.endsIn = "{0} 秒后结束";
            t.rewardEarned = "已获得奖励";
            t.close = "关闭";
            break;
        case Language::AR:
            t.title = "إعلان تجريبي";
            t.rewarded = "إعلان بمكافأة";
            t.interstitial = "إعلان بيني";
            t.rewardVideo = "فيديو بمكافأة";
            t.fullScreenVideo = "فيديو بملء الشاشة";
            t.rewardIn = "المكافأة بعد {0} ث";
            t.endsIn = "ينتهي بعد {0} ث";
            t.rewardEarned = "حصلت على المكافأة";
            t.close = "إغلاق";
            t.rightToLeft = true;
            break;
        case Language::EN: break;
    }
    return t;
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
