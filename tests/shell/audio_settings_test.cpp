// The audio player's level music and single instance, and the settings toggles, in a level.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "shell_fixture.h"

namespace qv::test {
namespace {

// Runs a level through the shell fixture and checks that stored settings, the players' volumes,
// haptics and the toggle images agree. A setting travels from the store to the player and images
// when the level starts, and from a pressed image back to the store, player and images afterwards.
// Settings a test wants in force at the start must therefore be stored before Level is called. The
// audio player is one shared instance that outlives scene changes, so tests reach it through its
// static pointer.
class AudioSettingsTest : public ShellTest {
protected:
    static AudioManager& Audio() { return *AudioManager::_instance.get(); }
    static float Alpha(const Ref<Button>& b) { return b->GetComponent<Image>()->color.a; }
    // The state a toggle shows: true for on, after checking both images agree.
    static bool ShowsOn(const Ref<Button>& off, const Ref<Button>& on) {
        // One image is opaque while the other is fully transparent, so their alphas add up to 1.
        // The check does not stop the test; a mismatch is recorded and a value still comes back.
        EXPECT_FLOAT_EQ(Alpha(on) + Alpha(off), 1);
        return Alpha(on) == 1;
    }
};

TEST_F(AudioSettingsTest, ALevelStartsItsMusicLoopingAndItsAmbience) {
    Level("13");
    ASSERT_TRUE(Audio().MusicPlayer->clip());
    EXPECT_EQ(Audio().MusicPlayer->clip()->name, "Music/prairia_theme");
    EXPECT_TRUE(Audio().MusicPlayer->loop());
    EXPECT_TRUE(Audio().MusicPlayer->isPlaying());
    EXPECT_EQ(Audio().MusicBgPlayer->clip()->name, "Music/prairia_ambient");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Input::backButtonLeavesApp());

    // The menu keeps whatever plays; a later level brings no second player.
    AudioManager* first = AudioManager::_instance.get();
    Audio().MusicManager();
    // The new scene brings an AudioManager of its own, the duplicate that has to give way to the
    // first.
    SceneManager::SetScene(1, "Main", [] { GameObject::Create("AudioManager")->AddComponent<AudioManager>(); });
    SceneManager::LoadScene(1);
    Frames(2);
    EXPECT_EQ(AudioManager::_instance.get(), first);
    Audio().MusicManager();
    EXPECT_EQ(Audio().MusicPlayer->clip()->name, "Music/prairia_theme");
    size_t players = 0;
    // Counts root objects carrying the component, since an unchanged static pointer alone would
    // not reveal a second player still in the scene.
    for (GameObject* root : Engine::Get().roots()) players += root->GetComponent<AudioManager>() != nullptr;
    EXPECT_EQ(players, 1u);
}

TEST_F(AudioSettingsTest, FromAnEmptyStoreEveryToggleIsOnAndNothingIsWrittenUntilOneIsUsed) {
    Level("4");
    EXPECT_TRUE(ShowsOn(ui->musicOff, ui->musicOn));
    EXPECT_TRUE(ShowsOn(ui->soundOff, ui->soundOn));
    EXPECT_TRUE(ShowsOn(ui->vibrationOff, ui->vibrationOn));
    // An unset key and a stored 1 look alike on screen, so the test asks the store itself whether
    // showing the toggles wrote a default.
    for (const char* key : {"Music", "Sound", "Vibration", "Language"}) EXPECT_FALSE(Store::HasKey(key)) << key;
    EXPECT_EQ(Audio().MusicPlayer->volume(), 1);
    EXPECT_EQ(Audio().SoundPlayer->volume(), 1);
    EXPECT_TRUE(Haptics::enabled());
}

TEST_F(AudioSettingsTest, EachToggleWritesAppliesAndShowsOnBothImages) {
    Level("4");
    // Either image of a pair toggles; a press of the on image turns it off, the off image back on.
    ui->musicOn->onClick.Invoke();
    // The default of -1 tells a written 0 from a key that was never written.
    EXPECT_EQ(Store::GetInt("Music", -1), 0);
    EXPECT_EQ(Audio().MusicPlayer->volume(), 0);
    EXPECT_EQ(Audio().MusicBgPlayer->volume(), 1);  // the battle's ambience plays on
    EXPECT_FALSE(ShowsOn(ui->musicOff, ui->musicOn));
    ui->musicOff->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("Music", -1), 1);
    EXPECT_EQ(Audio().MusicPlayer->volume(), 1);
    EXPECT_TRUE(ShowsOn(ui->musicOff, ui->musicOn));

    ui->SoundOff();  // from on: the off image's rule gives 0 as well
    EXPECT_EQ(Store::GetInt("Sound", -1), 0);
    EXPECT_EQ(Audio().SoundPlayer->volume(), 0);
    EXPECT_FALSE(ShowsOn(ui->soundOff, ui->soundOn));

    // The key is still unset here and counts as on, so the on image's first press stores 0.
    ui->VibrationOn();
    EXPECT_EQ(Store::GetInt("Vibration", -1), 0);
    EXPECT_FALSE(Haptics::enabled());
    ui->VibrationOff();
    EXPECT_EQ(Store::GetInt("Vibration", -1), 1);
    EXPECT_TRUE(Haptics::enabled());
}

// The two images differ for odd values alone. The off image turns 0 into 1 and the rest into 0;
// the on image turns 1 into 0 and the rest into 1. A stored 5 thus becomes 0 or 1 by the image
// pressed, while 0 and 1 simply flip.
TEST_F(AudioSettingsTest, AnOddStoredValueIsTurnedIntoZeroOrOneByThePressedImage) {
    Level("4");
    const struct {
        int stored;
        void (UIManager::*press)();
        int expected;
    } cases[] = {{5, &UIManager::MusicOff, 0}, {5, &UIManager::MusicOn, 1}, {0, &UIManager::MusicOff, 1},
                 {0, &UIManager::MusicOn, 1},  {1, &UIManager::MusicOff, 0}, {1, &UIManager::MusicOn, 0}};
    for (const auto& c : cases) {
        // Stored afresh for each row, because the press before it overwrote the key.
        Store::SetInt("Music", c.stored);
        std::invoke(c.press, ui);
        EXPECT_EQ(Store::GetInt("Music", -1), c.expected) << c.stored;
    }
}

TEST_F(AudioSettingsTest, StoredOffSettingsSilenceTheLevelAndShowOffButLeaveHapticsToTheMenu) {
    Store::SetInt("Music", 0);
    Store::SetInt("Sound", 0);
    Store::SetInt("Vibration", 0);
    Level("12");
    EXPECT_FALSE(ShowsOn(ui->musicOff, ui->musicOn));
    EXPECT_FALSE(ShowsOn(ui->soundOff, ui->soundOn));
    EXPECT_FALSE(ShowsOn(ui->vibrationOff, ui->vibrationOn));
    EXPECT_EQ(Audio().MusicPlayer->volume(), 0);
    EXPECT_EQ(Audio().SoundPlayer->volume(), 0);
    // The level uses the stored 0 for the toggle's images but does not switch haptics off.
    EXPECT_TRUE(Haptics::enabled());
    // The level's ambience is still heard; every effect is silent.
    EXPECT_EQ(Audio().MusicBgPlayer->clip()->name, "Music/forest_ambient");
    EXPECT_TRUE(Audio().MusicBgPlayer->isPlaying());
    EXPECT_EQ(Audio().MusicBgPlayer->volume(), 1);
    // Drops the plays made while the level started, so the one left to inspect is the menu's
    // sound. It still gets a voice, at volume 0, rather than being skipped.
    audio->ClearRecords();
    ui->Menu();
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->Volume(audio->plays()[0].voice), 0);
}

TEST_F(AudioSettingsTest, AnAdvertisementArrivingMakesTheAskingButtonsPressableAgain) {
    Level("4");
    Frames(1);
    ui->Lose();
    Button* again = ui->lose->transform()->Find("playAgain")->gameObject()->GetComponent<Button>();
    // PlayAgain is called directly, with no tap to select a button, so the test selects the asking
    // one itself.
    EventSystem::SetSelectedGameObject(again->gameObject());
    ui->PlayAgain();
    // Without a disabled button to begin with, the check after EnableAdButtons would prove
    // nothing.
    ASSERT_FALSE(again->interactable);
    Audio().EnableAdButtons();
    EXPECT_TRUE(again->interactable);
    EXPECT_FALSE(again->transform()->GetChild(0)->gameObject()->activeSelf());
    // The call leaves its list of buttons filled, so it can serve a later advertisement too.
    EXPECT_EQ(Audio().btn.size(), 2u);
}

}  // namespace
}  // namespace qv::test
