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
#include "support/log_capture.h"
#include "support/silent_audio.h"
#include "support/store_fixture.h"

namespace qv::test {

class MenuTest : public StoreTest {
protected:
    std::shared_ptr<NullAudioBackend> audio;
    std::vector<std::string> warnings;
    LogSink previousSink;

    void SetUp() override {
        StoreTest::SetUp();
        Screen::SetSize(1920, 1080);
        Store::SetInt("Language", 0);  // English, whatever the machine's language
        Clock::Fix(kToday);            // midday, so that no test runs across midnight
        audio = SilentAudio();
        previousSink = KeepWarnings(warnings);
        content::RegisterBuildList();
    }
    void TearDown() override {
        StoreTest::TearDown();
        SetLogSink(previousSink);
        AudioBackend::Set(nullptr);
        Resources::Clear();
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
    size_t PlaysOf(const std::string& clip) const { return test::PlaysOf(*audio, clip); }
};

}  // namespace qv::test
