#pragma once
// The battle's heads-up display and flow: the start overlay, the battle clock and income, the pause
// menu, settings, quick pause and help, the language switch, and the win and lose panels, where the
// battle's result is written to the store and the player leaves the level.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "language/localization.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "shell/language_switch.h"
#include "shell/settings.h"

namespace qv {

enum class AdType;
class Button;
class FadeGroup;
class Image;
class Text;
class Toggle;
struct Sprite;

class UIManager : public Component {
public:
    static Ref<UIManager> uiManager;

    // Texts: the running clock, the income, and the win panel's time, master record, counters and
    // reward; the level title.
    Ref<Text> timesText, profitText, timerText, recordText, defeatedSoldierText, lostSoldierText,
        occupiedBuildingsText, lostBuildingsText, rewardText, levelName;

    /// The language switch (its picture, list, ticks and buttons).
    Ref<LanguageSwitch> languageSwitch;

    // Panels, each on the full-screen dimmer picture that is its parent. howToPlay's children 0, 1
    // and 2 are the help pages.
    Ref<GameObject> menu, set, win, lose, breaks, noBreaks, howToPlay, helpNext, helpOk;

    /// The nine skill buttons by skill index (hidden in the scene).
    std::array<Ref<GameObject>, 9> heroSkill;

    /// Seconds of game time since the battle clock started.
    float timer = 0;
    /// Set when the battle tells the HUD its result (Win, Lose); stays set for the scene.
    bool isWin = false;
    bool isLose = false;

    Ref<Toggle> stopOrStart;

    // Panel animations, built once at start, paused and kept, replayed in real time.
    Tween _menuOpenTweener, _menuCloseTweener, _setOpenTweener, _setCloseTweener, _winOpenTweener,
        _winCloseTweener, _loseOpenTweener, _loseCloseTweener, _playOpenTweener, _playCloseTweener;

    // The settings toggles' images.
    Ref<Button> musicOff, musicOn, soundOff, soundOn, vibrationOff, vibrationOn;

    /// Diamonds granted by this win; the help page shown.
    int rewardNum = 0;
    int index = 0;

    /// The start overlay and its pulsing label, the quick-pause overlay, and the cover that hides
    /// the scene change.
    Ref<GameObject> start;
    Ref<Text> startText;
    Ref<GameObject> stop, transition;

    /// The skill buttons in use, in skill-index order, and the slot anchors of the skill bar.
    std::vector<Ref<GameObject>> hero;
    std::vector<Ref<GameObject>> pos;

    /// The battle's income (the click manager's profit). The level content wires it in, as it wires
    /// the battle's result into Win and Lose, so the HUD needs nothing of the battle; unset reads 0.
    std::function<float()> income;

    void Awake() override;
    /// The start-up steps, in order: settings and language display, level music, the cover shrinks,
    /// the battle waits at the start overlay, the level title, the panel animations.
    void Start() override;
    /// The battle clock and income text, until the battle is decided.
    void Update() override;
    void OnDestroy() override;

    // Bound to the scene's buttons.
    void ClickStart();
    void Help();
    void HelpNext();
    void HelpClose();
    void Menu();
    void MenuClose();
    void Set();
    void SetClose();
    void StopOrStart();
    void WinClose();
    void LoseClose();
    void NextStep();
    void LevelSelect();
    void PlayAgain();
    void TripleReward();
    void OpenLanguageSwitch();
    void MusicOff();
    void MusicOn();
    void SoundOff();
    void SoundOn();
    void VibrationOff();
    void VibrationOn();
    void Cn();
    void En();
    void Ar();

    /// The battle was won: `isWin`, the win panel, and every write of the result to the store in order.
    void Win();
    /// The battle was lost: `isLose`, the lose panel, the loss counters and the income; time stops.
    void Lose();
    /// A rewarded advertisement asked by PlayAgain was watched: the level again.
    void PlayAgainAd();
    /// A rewarded advertisement asked by TripleReward was watched: the win pays three times.
    void TripleRewardAd();

    void SetInit();
    void InitTweener();
    /// The level title: the language's prefix and the scene's name.
    void IsLanguage();
    /// Opens a panel on its dimmer.
    void Show(GameObject* panel, Tween openAnimation);
    void EndStartOverlay();
    /// Closes a panel; play resumes when the dimmer has faded out.
    void Close(GameObject* panel, Tween closeAnimation);
    void StopGameBtn();
    void StartGameBtn();

    /// The level number of the active scene (1..35), 0 for a scene that is not a level.
    static int LevelNumber();

private:
    void PressToggle(Setting s, bool offImage);
    void AdvanceSuperlative() const;
    void AskForAd(AdType adType);
    TogglePair Pair(Setting s) const;
    float Income() const;

    Tween startPulse_;
    Tween transitionShrink_;
    Tween dimmerFade_;
    // The clock and income as last written out, and what from: written again only when that changes.
    double clockSecond_ = -1;
    std::string clock_;
    uint32_t incomeShown_ = 0;
    std::string income_;
};

}  // namespace qv
