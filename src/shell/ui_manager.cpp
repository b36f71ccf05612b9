/*
 * Drives the battle HUD: start overlay, clock and income, sliding and growing panels, pause, help
 * pages, and the settings and language buttons. Start binds the buttons and builds the panel
 * tweens paused; Show and Close then restart them, while the single dimmerFade_ handle carries the
 * dimmer's fade. A close finishes in that fade's callback, which hides the panel and resumes time,
 * so handlers that pause must set the time scale after Show. Update writes the labels until the
 * battle is won or lost.
 */
#include "shell/ui_manager.h"

#include <bit>
#include <cmath>

#include "ads/ad_outcomes.h"
#include "language/level_title.h"
#include "language/localized_text.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_tweens.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "scenes/level_name.h"
#include "shell/clock_text.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

constexpr float kPanelSeconds = 0.8f;
// The local height a panel slides to when it closes; it slides back to 0 when it opens.
constexpr float kPanelAway = 1500;
constexpr float kDimmed = 0.6666667f;

// The dimmer is the Image on the panel's parent, so sibling panels share one. A null panel, a
// panel without a parent or a parent without an Image gives null.
Image* DimmerOf(GameObject* panel) {
    Transform* parent = panel ? panel->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<Image>() : nullptr;
}

// A dimmer takes the pointer only while one of its panels is open; faded out it lets taps through to
// the battlefield.
void RefreshDimmer(Image* dimmer) {
    if (!dimmer) return;
    bool open = false;
    for (Transform* child : dimmer->transform()->children()) open = open || child->gameObject()->activeSelf();
    dimmer->raycastTarget = open;
}

void SetActive(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->SetActive(on);
}

// Finished tweens are kept so that Restart can play them again, and they start paused so that
// building them moves nothing. Unscaled time lets panels move while the time scale is 0.
Tween Kept(Tween t) { return t.SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause(); }

}  // namespace

Ref<UIManager> UIManager::uiManager;

void UIManager::Awake() {
    uiManager = this;
    // What the two advertisement buttons of the result panels pay once an advertisement was watched.
    AdOutcomes::Register(AdType::PlayAgain, this, &UIManager::PlayAgainAd);
    AdOutcomes::Register(AdType::WinThreeTimes, this, &UIManager::TripleRewardAd);
}

void UIManager::OnDestroy() {
    // If a newer HUD has already taken the reference in its Awake, the old one's end leaves it in
    // place.
    if (uiManager.get() == this) uiManager.reset();
}

void UIManager::Start() {
    SetInit();
    if (AudioManager* audio = AudioManager::_instance.get()) audio->MusicManager();
    // The cover shrinks in unscaled time, since the start overlay below sets the time scale to 0.
    if (GameObject* cover = transition.get())
        transitionShrink_ = Tweens::ScaleTo(cover, 0.f, 0.5f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    // Without a start overlay there is nothing to tap (a bare battle in tests and tools): it runs at once.
    if (GameObject* overlay = start.get()) {
        Time::timeScale(0);
        overlay->SetActive(true);
        if (Text* label = startText.get())
            startPulse_ = Tweens::ScaleTo(label, 1.1f, 1.f)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::Yoyo)
                              .SetUpdate(UpdateType::Unscaled)
                              .SetAutoKill(false);
    }
    IsLanguage();
    InitTweener();
}

void UIManager::Update() {
    // The final time and income stay on screen once the battle is decided.
    if (isWin || isLose) return;
    timer += Time::deltaTime();
    // The string is rebuilt only when the truncated second changes: 61.2 and 61.9 share 61, and
    // 62.0 makes a new one. An empty clock_ forces the first build.
    if (Text* t = timesText.get()) {
        // The clock reads whole seconds.
        if (const double second = std::trunc(static_cast<double>(timer)); second != clockSecond_ || clock_.empty()) {
            clock_ = ClockText(timer);
            clockSecond_ = second;
        }
        if (t->text != clock_) t->text = clock_;
    }
    if (Text* t = profitText.get()) {
        // Told apart by their bits: 0 and -0 read differently.
        if (const uint32_t income = std::bit_cast<uint32_t>(Income()); income != incomeShown_ || income_.empty()) {
            income_ = DecimalText(std::bit_cast<float>(income));
            // Keeping the bits also lets an unchanged NaN match itself, which a float comparison
            // would refuse, rebuilding the string each frame.
            incomeShown_ = income;
        }
        // Compared with the label itself, so the text is assigned only on a difference and is put
        // back if other code changed it.
        if (t->text != income_) t->text = income_;
    }
}

float UIManager::Income() const { return income ? income() : 0.f; }

int UIManager::LevelNumber() { return LevelNumberOf(SceneManager::GetActiveScene().name); }

void UIManager::IsLanguage() {
    // A null prefix leaves the title as it was.
    const char* prefix = LevelTitlePrefix(Localization::Current());
    if (Text* t = levelName.get(); t && prefix) t->text = prefix + SceneManager::GetActiveScene().name;
}

TogglePair UIManager::Pair(Setting s) const {
    switch (s) {
        case Setting::Music: return {musicOff, musicOn};
        case Setting::Sound: return {soundOff, soundOn};
        case Setting::Vibration: return {vibrationOff, vibrationOn};
    }
    return {};
}

void UIManager::SetInit() {
    // The table pairs each button's reference with its handler, so one loop can bind them and skip
    // those the scene lacks.
    const std::pair<const Ref<Button>*, void (UIManager::*)()> bindings[] = {
        {&musicOff, &UIManager::MusicOff},         {&musicOn, &UIManager::MusicOn},
        {&soundOff, &UIManager::SoundOff},         {&soundOn, &UIManager::SoundOn},
        {&vibrationOff, &UIManager::VibrationOff}, {&vibrationOn, &UIManager::VibrationOn},
    };
    for (const auto& [button, handler] : bindings)
        if (Button* b = button->get()) b->onClick.AddListener(this, handler);
    // In a battle the haptics switch is already as the menu left it.
    for (Setting s : {Setting::Music, Setting::Sound, Setting::Vibration}) Settings::Restore(s, Pair(s), false);
    if (LanguageSwitch* sw = languageSwitch.get()) {
        // These buttons call the HUD's own handlers, which forward to the switch.
        for (auto [button, handler] : {std::pair{&sw->cn, &UIManager::Cn}, std::pair{&sw->en, &UIManager::En},
                                       std::pair{&sw->ar, &UIManager::Ar}})
            if (Button* b = button->get()) b->onClick.AddListener(this, handler);
        // The pause may be on while the list fades.
        sw->fadeClock = UpdateType::Unscaled;
        // The switch may outlive the HUD, so the callback holds a Ref it can test instead of a
        // bare this.
        Ref<UIManager> self(this);
        sw->relabel = [self] {
            if (UIManager* ui = self.get()) ui->IsLanguage();
        };
        sw->Restore();
    }
}

// Builds an opening and a closing tween for each panel that exists. Menu, win and lose slide
// vertically; settings and help scale between 0 and 1.
void UIManager::InitTweener() {
    auto slideIn = [](const Ref<GameObject>& p) { return Kept(Tweens::LocalMoveY(p, 0, kPanelSeconds).SetEase(Ease::OutBack)); };
    auto slideOut = [](const Ref<GameObject>& p) {
        return Kept(Tweens::LocalMoveY(p, kPanelAway, kPanelSeconds).SetEase(Ease::InBack));
    };
    auto grow = [](const Ref<GameObject>& p) { return Kept(Tweens::ScaleTo(p, 1.f, kPanelSeconds).SetEase(Ease::OutBack)); };
    auto shrink = [](const Ref<GameObject>& p) { return Kept(Tweens::ScaleTo(p, 0.f, kPanelSeconds).SetEase(Ease::InBack)); };
    // The comma keeps both assignments under the one condition, so a missing panel leaves both
    // handles unset.
    if (menu) _menuOpenTweener = slideIn(menu), _menuCloseTweener = slideOut(menu);
    if (win) _winOpenTweener = slideIn(win), _winCloseTweener = slideOut(win);
    if (lose) _loseOpenTweener = slideIn(lose), _loseCloseTweener = slideOut(lose);
    if (set) _setOpenTweener = grow(set), _setCloseTweener = shrink(set);
    if (howToPlay) _playOpenTweener = grow(howToPlay), _playCloseTweener = shrink(howToPlay);
}

// Opens a panel over its dimmer. The sound plays even without a panel; the rest needs one.
void UIManager::Show(GameObject* panel, Tween openAnimation) {
    PlaySound("showMenu");
    if (!panel) return;
    // A close still fading out finishes first, so it cannot hide this panel or resume play later.
    dimmerFade_.Kill(true);
    if (Image* dimmer = DimmerOf(panel)) {
        dimmerFade_ = Tweens::Fade(dimmer, kDimmed, 0.15f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
        // The dimmer takes the pointer at once rather than after its 0.15 s fade, so no tap
        // reaches the battlefield in between.
        dimmer->raycastTarget = true;
    }
    panel->SetActive(true);
    openAnimation.Restart();
}

// Starts the closing animation and leaves the panel active until the dimmer has faded. Both last
// kPanelSeconds, so the panel is hidden as its movement ends.
void UIManager::Close(GameObject* panel, Tween closeAnimation) {
    PlaySound("clickMenu");
    if (!panel) return;
    closeAnimation.Restart();
    // Completing the earlier fade runs its callback now, so a panel still closing is hidden before
    // the handle is reused.
    dimmerFade_.Kill(true);
    Ref<GameObject> p(panel);
    auto done = [p] {
        GameObject* obj = p.get();
        // A panel destroyed during the fade ends the callback here, and the time scale is left
        // alone too.
        if (!obj) return;
        obj->SetActive(false);
        // Runs after the panel is switched off, because the dimmer's state is read from which
        // children are still active.
        RefreshDimmer(DimmerOf(obj));
        Time::timeScale(1);
    };
    if (Image* dimmer = DimmerOf(panel))
        dimmerFade_ = Tweens::Fade(dimmer, 0, kPanelSeconds).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled).OnComplete(done);
    else
        done();
}

void UIManager::ClickStart() {
    PlaySound("clickMenu");
    // Time resumes before the scene check, because Help on scene "1" pauses the battle again and
    // must have the last word.
    Time::timeScale(1);
    SetActive(start, false);
    // The pulse loops without end and is not discarded by itself, so it is stopped here.
    startPulse_.Kill();
    if (SceneManager::GetActiveScene().name == "1") Help();
}

void UIManager::Menu() {
    Show(menu.get(), _menuOpenTweener);
    // Pausing follows Show because Show may complete a pending close, whose callback sets the time
    // scale to 1.
    Time::timeScale(0);
}

void UIManager::MenuClose() { Close(menu.get(), _menuCloseTweener); }

void UIManager::Set() {
    SetActive(menu, false);
    Show(set.get(), _setOpenTweener);
    Time::timeScale(0);
}

// Leads back to the menu, not the battle, so the panel is switched off directly; Close would set
// the time scale to 1 when its fade ended.
void UIManager::SetClose() {
    SetActive(set, false);
    Show(menu.get(), _menuOpenTweener);
    Time::timeScale(0);
}

void UIManager::WinClose() { Close(win.get(), _winCloseTweener); }

void UIManager::LoseClose() { Close(lose.get(), _loseCloseTweener); }

void UIManager::StopOrStart() {
    PlaySound("clickMenu");
    // A missing toggle counts as off and resumes play.
    if (Toggle* t = stopOrStart.get(); t && t->isOn())
        StopGameBtn();
    else
        StartGameBtn();
}

void UIManager::StopGameBtn() {
    SetActive(stop, true);
    Time::timeScale(0);
}

void UIManager::StartGameBtn() {
    SetActive(stop, false);
    Time::timeScale(1);
}

// Each opening starts afresh: page 0 alone is visible, with the next button shown and the OK
// button hidden.
void UIManager::Help() {
    Show(howToPlay.get(), _playOpenTweener);
    index = 0;
    if (GameObject* help = howToPlay.get())
        for (size_t i = 0; i < 3; ++i)
            if (Transform* page = help->transform()->GetChild(i)) page->gameObject()->SetActive(i == 0);
    SetActive(helpNext, true);
    SetActive(helpOk, false);
    Time::timeScale(0);
}

void UIManager::HelpNext() {
    PlaySound("clickMenu");
    // From 0, two presses reach index 2, the last of the three pages, where OK takes the place of
    // next.
    index += 1;
    if (index == 2) {
        SetActive(helpNext, false);
        SetActive(helpOk, true);
    }
    if (GameObject* help = howToPlay.get())
        for (size_t i = 0; i < 3; ++i)
            if (Transform* page = help->transform()->GetChild(i))
                page->gameObject()->SetActive(static_cast<int>(i) == index);
}

void UIManager::HelpClose() {
    Close(howToPlay.get(), _playCloseTweener);
    index = 0;
    // Play resumes at once here, without waiting the 0.8 s for the fade's callback to do it.
    Time::timeScale(1);
}

// ---- Settings and the language switch ----------------------------------------------------------

void UIManager::PressToggle(Setting s, bool offImage) {
    // The click sound belongs here, since Settings::Press plays none.
    PlaySound("clickMenu");
    Settings::Press(s, offImage, Pair(s));
}

// These names tell which image was pressed, not the resulting state: pressing the off image while
// 0 is stored turns the music on.
void UIManager::MusicOff() { PressToggle(Setting::Music, true); }
void UIManager::MusicOn() { PressToggle(Setting::Music, false); }
void UIManager::SoundOff() { PressToggle(Setting::Sound, true); }
void UIManager::SoundOn() { PressToggle(Setting::Sound, false); }
void UIManager::VibrationOff() { PressToggle(Setting::Vibration, true); }
void UIManager::VibrationOn() { PressToggle(Setting::Vibration, false); }

// A pick made through these handlers comes back to the HUD by way of relabel, which runs
// IsLanguage to rewrite the level title.
void UIManager::OpenLanguageSwitch() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::OpenLanguageSwitch); }
void UIManager::Cn() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::Cn); }
void UIManager::En() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::En); }
void UIManager::Ar() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::Ar); }

}  // namespace qv
