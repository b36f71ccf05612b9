#pragma once
// The advertisement code in a small world: the player record, the audio player, a language holder, the
// client with the router and the two adapters, the test network as both SDKs, on an in-memory store.
// Scenes "Main" (1) and "5" (3) are empty but for what the test adds. The network's clock goes with the
// frames: each frame first moves it on by the frame's time and waits for what came due, so every event
// reaches the frame loop on the same frame in every run, however busy the machine is.
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_middleware.h"
#include "ads/ad_outcomes.h"
#include "ads/google_ad_manager.h"
#include "ads/judge_server_connect.h"
#include "ads/pangolin_controller.h"
#include "language/localization.h"
#include "platform/ads/ad_sdks.h"
#include "platform/ads/test_ad_page.h"
#include "platform/ads/test_network.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/resources.h"
#include "platform/device/locale.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "sound/audio_manager.h"
#include "support/log_capture.h"
#include "support/silent_audio.h"
#include "support/store_fixture.h"

namespace qv::test {

class AdsTest : public StoreTest {
protected:
    std::shared_ptr<NullAudioBackend> audio;
    std::shared_ptr<TestNetwork> network;
    std::vector<std::string> warnings;
    LogSink oldSink;

    /// The network every test starts with: fills at once, pages of half a second closing themselves.
    static TestNetworkBehaviour Quick() {
        TestNetworkBehaviour b;
        b.loadSeconds = 0;
        b.rewardedSeconds = 0.5f;
        b.interstitialSeconds = 0.5f;
        b.interstitialCloseAfter = 0.2f;
        b.earlyCloseAfter = 0.2f;
        b.autoClose = true;
        return b;
    }

    void SetUp() override {
        StoreTest::SetUp();
        AdOutcomes::Reset();
        Locale::SetSystemTag("en_US.UTF-8");
        audio = SilentAudio();
        oldSink = KeepWarnings(warnings);
        SceneManager::SetScene(1, "Main", [this] { Survivors(); });
        SceneManager::SetScene(3, "5", [this] { Survivors(); });
    }
    void TearDown() override {
        StoreTest::TearDown();
        AdOutcomes::Reset();
        AdSdks::Clear();
        network.reset();
        SetLogSink(oldSink);
        AudioBackend::Set(nullptr);
        Resources::Clear();
        Locale::SetSystemTag("");
    }

    void Survivors() {
        Engine::BuildScope scope;
        if (!DataManager::_dataManager) GameObject::Create("DataManager")->AddComponent<DataManager>();
        if (!AudioManager::_instance) GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        GameObject::Create("Localization")->AddComponent<Localization>();
        BuildAdObjects();
    }

    void Install(TestNetworkBehaviour b) {
        network = TestNetwork::Create(b, TestNetworkClock::Driven);
        AdSdks::Install(network->AdMob(), network->Pangle());
    }

    /// Loads `scene` and chooses `net` as the server would, without a server.
    void Start(ADType net, TestNetworkBehaviour b = Quick(), const std::string& scene = "Main") {
        Install(b);
        SceneManager::LoadScene(scene);
        Frames(1);
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::Ok;
        r.status = 200;
        r.body = std::string(R"({"game":"Quorvane","type_android_en":")") +
                 (net == ADType::Pangle ? "穿山甲" : "AdMob") + "\"}";
        Client().OnAnswer(r);
    }

    static JudgeServerConnect& Client() { return *JudgeServerConnect::_judgeServerConnect.get(); }
    static AdMiddleware& Router() { return *AdMiddleware::_adMiddleware.get(); }

    /// Frames of the game with the network's clock beside them.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            if (network) network->Advance(dt);
            Engine::Get().Step(dt);
        }
    }
    /// Steps frames until `done`; false after ten seconds of the game's time.
    bool Until(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame == 600) return false;
            Frames(1);
        }
        return true;
    }
    /// Steps until the page is gone and the adapter has had its close, then a tenth of a second longer
    /// for repeated events to come in behind it.
    void Settle() {
        Until([] {
            const GoogleAdManager* g = GoogleAdManager::_googleAdManager.get();
            const PangolinController* p = PangolinController::_pangolinController.get();
            return !TestAdPage::Current() && !(g && g->showing()) && !(p && p->showing());
        });
        Frames(6);
    }
};

}  // namespace qv::test
