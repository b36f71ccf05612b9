#pragma once
// The scene-flow pieces on an in-memory store: the player record, the audio player on a recording
// backend (every sound exists as a silent clip), a language holder, and a build list whose scenes
// are empty except for what a test puts in them.
#include <memory>
#include <string>

#include "language/localization.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "scenes/build_index.h"
#include "sound/audio_manager.h"
#include "support/log_capture.h"
#include "support/silent_audio.h"
#include "support/store_fixture.h"

namespace qv::test {

class FlowTest : public StoreTest {
protected:
    std::shared_ptr<NullAudioBackend> audio;
    std::vector<std::string> warnings;
    LogSink previousSink;

    void SetUp() override {
        StoreTest::SetUp();
        audio = SilentAudio();
        previousSink = KeepWarnings(warnings);
        SceneManager::SetScene(kLoadingScene, "Loading");
        SceneManager::SetScene(kMainScene, "Main");
        SceneManager::SetScene(kTransitionScene, "Transition");
        for (int n = 1; n <= kLevelCount; ++n) SceneManager::SetScene(kFirstLevelScene + n - 1, std::to_string(n));
        Survivors();
    }
    void TearDown() override {
        StoreTest::TearDown();
        SetLogSink(previousSink);
        AudioBackend::Set(nullptr);
        Resources::Clear();
    }

    /// The player record, the audio player and a language holder in `language`.
    static void Survivors(Language language = Language::EN) {
        {
            Engine::BuildScope scope;
            if (!DataManager::_dataManager) GameObject::Create("DataManager")->AddComponent<DataManager>();
            if (!AudioManager::_instance) GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            if (!Localization::_localization) GameObject::Create("Localization")->AddComponent<Localization>();
        }
        Localization::_localization->SetLanguageIsChinese(language);
    }
    static void SetLanguage(Language language) { Localization::_localization->SetLanguageIsChinese(language); }
    static DataManager& Data() { return *DataManager::_dataManager.get(); }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    size_t PlaysOf(const std::string& clip) const { return test::PlaysOf(*audio, clip); }
};

}  // namespace qv::test
