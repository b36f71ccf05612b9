#pragma once
// The game's own hub scene (and the rest of the build list) on an in-memory store, with the audio
// player on a recording backend where every sound and track exists as a silent clip.
#include <memory>
#include <string>

#include "content/build_list.h"
#include "language/localization.h"
#include "menu/main_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/screen.h"
#include "platform/device/clock.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "sound/audio_manager.h"
#include "support/engine_fixture.h"

namespace qv::test {

class MenuTest : public EngineTest {
protected:
    std::shared_ptr<NullAudioBackend> audio;
    std::vector<std::string> warnings;
    LogSink previousSink;

    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1920, 1080);
        Store::OpenInMemory();
        Store::DeleteAll();
        Store::SetInt("Language", 0);  // English, whatever the machine's language
        Clock::Fix(kToday);            // midday, so that no test runs across midnight
        audio = std::make_shared<NullAudioBackend>();
        AudioBackend::Set(audio);
        Resources::RegisterLoader<AudioClip>([](const std::string& path) {
            auto c = std::make_shared<AudioClip>();
            c->name = path;
            c->length = 60;
            return c;
        });
        previousSink = SetLogSink([this](LogLevel l, const std::string& line) {
            if (l != LogLevel::Info) warnings.push_back(line);
        });
        content::RegisterBuildList();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SetLogSink(previousSink);
        AudioBackend::Set(nullptr);
        Resources::Clear();
        Store::Close();
        Clock::Unfix();
    }

    static constexpr DateTime kToday{2027, 1, 5, 12, 0, 0};
    /// The day's sign-in taken already: a hub start keeps the day's counters.
    static void SignedInToday() { Store::SetString("signData", kToday.ToText()); }

    /// Loads the hub; after this it has run its start-up.
    MainManager& Hub() {
        SceneManager::LoadScene(kMainScene);
        Frames(2);
        return *MainManager::_mainManager.get();
    }
    static DataManager& Data() { return *DataManager::_dataManager.get(); }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    static float ScreenX(const Ref<GameObject>& screen) { return screen->transform()->position().x / 1920.f; }
    size_t PlaysOf(const std::string& clip) const {
        size_t n = 0;
        for (const auto& p : audio->plays()) n += p.clip == clip;
        return n;
    }
};

}  // namespace qv::test
