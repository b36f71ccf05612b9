#pragma once
// A level scene with the real battle HUD, the player record, the audio player and the language
// holder, on an in-memory store; the scene's name is the level's.
#include <memory>
#include <string>

#include "language/localization.h"
#include "language/localized_text.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/device/haptics.h"
#include "platform/device/locale.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "shell/battle_hud.h"
#include "shell/ui_manager.h"
#include "sound/audio_manager.h"
#include "support/silent_audio.h"
#include "support/store_fixture.h"

namespace qv::test {

class ShellTest : public StoreTest {
protected:
    static constexpr int kLevelIndex = 3;
    std::shared_ptr<NullAudioBackend> audio;
    /// What the HUD reads as the battle's income.
    float income = 0;
    UIManager* ui = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        Locale::SetSystemTag("en_US.UTF-8");
        LocalizedText::SetCurrentLanguage("English");
        Haptics::enabled(true);
        audio = SilentAudio();
    }
    void TearDown() override {
        StoreTest::TearDown();
        AudioBackend::Set(nullptr);
        Resources::Clear();
        Locale::SetSystemTag("");
    }

    /// Loads a level scene named `name` holding the HUD; after this the HUD has run its start-up.
    void Level(const std::string& name) {
        SceneManager::SetScene(1, "Main");
        SceneManager::SetScene(kLevelIndex, name, [this] {
            if (!DataManager::_dataManager) GameObject::Create("DataManager")->AddComponent<DataManager>();
            if (!AudioManager::_instance) GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            GameObject::Create("Localization")->AddComponent<Localization>();
            ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
            BuildBattleHud(ui, [this] { return income; });
        });
        SceneManager::LoadScene(kLevelIndex);
        Frames(2);
    }

    /// Real seconds of frames (the panels animate in real time whatever the time scale).
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    static DataManager& Data() { return *DataManager::_dataManager.get(); }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    size_t PlaysOf(const std::string& clip) const { return test::PlaysOf(*audio, clip); }
};

}  // namespace qv::test
