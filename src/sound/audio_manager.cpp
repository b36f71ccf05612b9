/*
 * Plays the game's music, ambience and sound effects through three separate audio sources, and
 * keeps the advertisement buttons in step with whether an ad is loaded. Awake() settles which
 * instance stays, fills in missing sources and registers it as the ad host. MusicManager() picks a
 * level's two tracks from a fixed table by scene name, while other code plays effects through the
 * free PlaySound().
 */
#include "sound/audio_manager.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"

namespace qv {
namespace {

// Unused places in levels are filled with 0, which the search skips.
struct MusicRow {
    int levels[6];
    LevelMusic tracks;
};

// Level numbers end at the first 0.
constexpr MusicRow kMusic[] = {
    {{1, 4, 10, 14, 19, 28}, {"gameplay_theme1", "forest_ambient"}},
    {{3, 12, 21, 30}, {"gameplay_theme2", "forest_ambient"}},
    {{5, 23, 32}, {"gameplay_theme3", "forest_ambient"}},
    {{7, 16, 25, 34}, {"gameplay_theme4", "forest_ambient"}},
    {{9, 18, 27}, {"gameplay_theme5", "forest_ambient"}},
    {{2, 6, 8}, {"forest_theme", "forest_ambient"}},
    {{11, 13, 15, 17}, {"prairia_theme", "prairia_ambient"}},
    {{20, 22, 24, 26}, {"fjord_theme", "fjord_ambient"}},
    {{29, 31, 33, 35}, {"island_theme", "island_ambient"}},
};

// A clip that fails to load leaves the player as it was, so whatever it was playing goes on.
void PlayOn(AudioSource* player, const std::string& path) {
    if (!player) return;
    if (auto clip = Resources::Load<AudioClip>(path)) {
        player->clip(clip);
        player->Play();
    }
}

}  // namespace

// The whole scene name must equal the plain decimal number: "7" finds gameplay_theme4, "07" finds
// nothing. The result points into the constant table, so it stays valid and must not be freed.
const LevelMusic* MusicForLevel(std::string_view sceneName) {
    for (const MusicRow& row : kMusic)
        for (int level : row.levels)
            if (level != 0 && sceneName == std::to_string(level)) return &row.tracks;
    return nullptr;
}

Ref<AudioManager> AudioManager::_instance;

void AudioManager::Awake() {
    // A surplus instance stops here, before it adds sources or takes over as ad host.
    if (!KeepSingle(this, _instance)) return;
    if (!MusicPlayer) MusicPlayer = gameObject()->AddComponent<AudioSource>();
    if (!MusicBgPlayer) MusicBgPlayer = gameObject()->AddComponent<AudioSource>();
    if (!SoundPlayer) SoundPlayer = gameObject()->AddComponent<AudioSource>();
    AdHost::Set(this);
}

void AudioManager::Start() {
    Application::targetFrameRate(60);
    Input::backButtonLeavesApp(true);
}

void AudioManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void AudioManager::PlaySound(const std::string& name) {
    if (name.empty()) return;
    if (AudioSource* s = SoundPlayer.get())
        if (auto clip = Resources::Load<AudioClip>("Sound/" + name)) s->PlayOneShot(clip);
}

void AudioManager::PlayMusic(const std::string& name) { PlayOn(MusicPlayer.get(), "Music/" + name); }

void AudioManager::PlayMusicBg(const std::string& name) { PlayOn(MusicBgPlayer.get(), "Music/" + name); }

void AudioManager::MusicManager() {
    const LevelMusic* tracks = MusicForLevel(SceneManager::GetActiveScene().name);
    // A scene that is not a level in the table leaves the current music alone.
    if (!tracks) return;
    PlayMusic(tracks->music);
    PlayMusicBg(tracks->ambient);
    if (AudioSource* m = MusicPlayer.get()) m->loop(true);
}

void AudioManager::EnableAdButtons() { RefreshAdButtons(true); }

void AudioManager::RefreshAdButtons(bool loaded) {
    // References to buttons that no longer exist go first, because the loop below uses each one
    // without a check.
    std::erase_if(btn, [](const Ref<Button>& b) { return !b; });
    for (const Ref<Button>& b : btn) {
        b->interactable = loaded;
        // Child 0 is the button's notice, shown only while no ad is loaded.
        if (Transform* notice = b->transform()->GetChild(0)) notice->gameObject()->SetActive(!loaded);
    }
}

// Does nothing while there is no audio manager, so callers need no check of their own.
void PlaySound(const std::string& name) {
    if (AudioManager* a = AudioManager::_instance.get()) a->PlaySound(name);
}

}  // namespace qv
