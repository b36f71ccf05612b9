// The hub's pop-ups (achievements, daily tasks, sign-in, idle income, settings, get more diamonds), the
// replayed tweens of its windows and panels, the barracks tabs and the territory entry.
#include <algorithm>

#include "ads/ad_middleware.h"
#include "menu/main_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/rect_transform.h"
#include "progress/achievement.h"
#include "progress/daily_tasks.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "platform/ui/ui_tweens.h"
#include "scenes/build_index.h"
#include "sound/audio_manager.h"

namespace qv {
namespace {

// About 0.67, the alpha that OpenPopUp fades a pop-up's dimmer up to.
constexpr float kDimmed = 170.f / 255.f;
constexpr float kPanelAlpha = 220.f / 255.f;
// Shared by the window scaling and by the dimmer's fade-out in ClosePopUp, so both end at the same
// moment; changing one alone would hide the shade before or after the window has shrunk.
constexpr float kWindowSeconds = 0.8f;

void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

void Scrolling(const Ref<ScrollRect>& list, bool on) {
    if (ScrollRect* s = list.get()) s->enabled(on);
}

// Built once, paused, kept after it finishes and replayed in real time.
Tween Kept(Tween t) { return t.SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause(); }

// The target also picks the curve: to = 1 opens with OutBack, which overshoots before settling,
// and to = 0 closes with InBack, which pulls back first. An unset window gives an empty Tween.
Tween WindowScale(const Ref<GameObject>& window, float to) {
    if (!window) return {};
    return Kept(Tweens::ScaleTo(window, Vec3(to), kWindowSeconds).SetEase(to > 0 ? Ease::OutBack : Ease::InBack));
}

Tween UniformScale(const Ref<GameObject>& target, Ease ease = Ease::Linear) {
    if (!target) return {};
    return Kept(Tweens::ScaleTo(target, 1.f, 0.5f).SetEase(ease));
}

Tween PanelFade(Image* image) {
    if (!image) return {};
    return Kept(Tweens::Fade(image, kPanelAlpha, 0.5f).SetEase(Ease::Linear));
}

Image* ImageOf(const Ref<GameObject>& obj) { return obj ? obj->GetComponent<Image>() : nullptr; }

}  // namespace

// Builds three one-second tweens for a floating message: it moves along local y while its image
// and its label fade out. Whichever part is absent leaves its Tween argument untouched.
void MainManager::BuildMessageTweens(const Ref<GameObject>& message, Tween& rise, Tween& fadeImage, Tween& fadeText) {
    GameObject* m = message.get();
    if (!m) return;
    rise = Kept(Tweens::LocalMoveY(m, 100, 1).SetEase(Ease::Linear));
    if (Image* image = m->GetComponent<Image>()) fadeImage = Kept(Tweens::Fade(image, 0, 1).SetEase(Ease::Linear));
    Transform* first = m->transform()->GetChild(0);
    if (Text* label = first ? first->gameObject()->GetComponent<Text>() : nullptr) {
        // Hiding hangs on the label's fade, which is as long as the other two, so the object goes
        // inactive when the whole effect is over.
        Ref<GameObject> hide(m);
        fadeText = Kept(Tweens::Fade(label, 0, 1).SetEase(Ease::Linear).OnComplete([hide] { Show(hide, false); }));
    }
}

// Needs the window and panel references to be set already, because each helper returns an empty
// Tween for a null target and nothing here builds it later.
void MainManager::BuildTweens() {
    _setOpenTweener = WindowScale(set, 1);
    _setCloseTweener = WindowScale(set, 0);
    _heroDrawTweener = PanelFade(ImageOf(heroDraw));
    _heroDrawTenTweener = PanelFade(ImageOf(heroDrawTen));
    _architecturalDrawTweener = PanelFade(ImageOf(architectureDraw));
    _architecturalDrawTenTweener = PanelFade(ImageOf(architectureDrawTen));
    _heroLightTweener = UniformScale(heroRay);
    _architecturalLightTweener = UniformScale(architectureRay);
    _heroFragmentTweener = UniformScale(fragment);
    _architecturalFragmentTweener = UniformScale(aFragment);
    _signOpenTweener = WindowScale(sign, 1);
    _signCloseTweener = WindowScale(sign, 0);
    _achievementOpenTweener = WindowScale(achievement, 1);
    _achievementCloseTweener = WindowScale(achievement, 0);
    Ref<GameObject> forest = previewForest, snow = previewSnow;
    _previewForestOpenTweener = WindowScale(previewForest, 1);
    _previewForestCloseTweener = WindowScale(previewForest, 0).OnComplete([forest] { Show(forest, false); });
    _previewSnowOpenTweener = WindowScale(previewSnow, 1);
    _previewSnowCloseTweener = WindowScale(previewSnow, 0).OnComplete([snow] { Show(snow, false); });
    _incomeOpenTweener = WindowScale(income, 1);
    Ref<Image> dim = incomePanel;
    Ref<GameObject> label = levelText;
    // Stands in for the callback that ClosePopUp attaches for the other kinds; without it the
    // dimmer would stay active and the level label hidden after the income window closes.
    _incomeCloseTweener = WindowScale(income, 0).OnComplete([dim, label] {
        if (Image* d = dim.get()) d->gameObject()->SetActive(false);
        Show(label, true);
    });
    _dailyOpenTweener = WindowScale(daily, 1);
    _dailyCloseTweener = WindowScale(daily, 0);
    // Each reward panel has a pair, a background fade and a content scale, both half a second
    // long, which ShowRewardPanel restarts together.
    _oddRewardPanel = PanelFade(_oddRewardPanelImg.get());
    _oddReward = UniformScale(oddReward);
    _evenRewardPanel = PanelFade(_evenRewardPanelImg.get());
    _evenReward = UniformScale(evenReward);
    _buildPanel = PanelFade(_buildImg.get());
    _buildReward = UniformScale(buildReward);
}

// ---- Pop-ups ---------------------------------------------------------------------------------

namespace {

// Member pointers let one static table serve OpenPopUp and ClosePopUp: the row names which member
// to use and this->* picks it from the live manager.
struct PopUpRow {
    Ref<GameObject> MainManager::*window;
    Ref<ScrollRect> MainManager::*list;  // null: none
    Tween MainManager::*open;
    Tween MainManager::*close;
    // Seconds until the dimmer is up and PopUpShown runs. The window itself takes 0.8 s, so with
    // 0.1 the rows are refreshed while it is still growing.
    float fadeIn;
    const char* openSound;
    const char* closeSound;
};

// By MainManager::PopUpKind.
const PopUpRow kPopUps[] = {
    {&MainManager::achievement, &MainManager::achievementSr, &MainManager::_achievementOpenTweener,
     &MainManager::_achievementCloseTweener, 0.1f, "showMenu", "clickMenu"},
    {&MainManager::daily, &MainManager::dailySr, &MainManager::_dailyOpenTweener, &MainManager::_dailyCloseTweener,
     0.1f, "showMenu", "clickMenu"},
    {&MainManager::sign, &MainManager::signSr, &MainManager::_signOpenTweener, &MainManager::_signCloseTweener, 0.5f,
     "showMenu", "clickMenu"},
    {&MainManager::income, nullptr, &MainManager::_incomeOpenTweener, &MainManager::_incomeCloseTweener, 0.1f,
     "showMenu", "showMenu"},
    {&MainManager::set, nullptr, &MainManager::_setOpenTweener, &MainManager::_setCloseTweener, 0.15f, "showMenu",
     "clickMenu"},
};

}  // namespace

Image* MainManager::Dimmer(PopUpKind k) const {
    switch (k) {
        case PopUpKind::Achievements: return achievementPanel.get();
        case PopUpKind::Daily: return dailyPanel.get();
        case PopUpKind::Sign: return signPanel.get();
        case PopUpKind::Income: return incomePanel.get();
        case PopUpKind::Settings: break;
    }
    // The settings window's dimmer is the image of its parent.
    Transform* parent = set ? set->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<Image>() : nullptr;
}

void MainManager::OpenPopUp(PopUpKind k) {
    // The enum value is the index, so the rows of kPopUps must stay in the order of PopUpKind and
    // a new kind needs its row.
    const PopUpRow& row = kPopUps[static_cast<int>(k)];
    PlaySound(row.openSound);
    // Sign has a list as well but is left out: its scrolling is switched on by PopUpShown, after
    // the 0.5 s fade, while these two can scroll at once.
    const bool listed = k == PopUpKind::Achievements || k == PopUpKind::Daily;
    if (listed && RewardedAdReady())
        if (AudioManager* a = AudioManager::_instance.get()) a->EnableAdButtons();
    Show(levelText, false);
    if (k == PopUpKind::Achievements) Show(achievementBtnTip, false);
    if (k == PopUpKind::Daily) Show(dailyBtnTip, false);
    if (Image* dim = Dimmer(k)) {
        dim->gameObject()->SetActive(true);
        // The fade may outlive the manager, for instance across a scene change, so the callback
        // holds a Ref and checks it before calling PopUpShown.
        Ref<MainManager> self(this);
        Tweens::Fade(dim, kDimmed, row.fadeIn)
            .SetEase(Ease::Linear)
            .SetUpdate(UpdateType::Unscaled)
            .OnComplete([self, k] {
                if (MainManager* m = self.get()) m->PopUpShown(k);
            });
    }
    // Only the settings window is activated here; the other four are just scaled, so they have to
    // be active already to be seen.
    if (k == PopUpKind::Settings) Show(set, true);
    (this->*row.open).Restart();
    if (listed) Scrolling(this->*row.list, true);
}

// Second half of OpenPopUp, reached only through the completion of the dimmer's fade. Achievements
// and daily tasks go through their rows, sign-in unlocks its scrolling, and the other two have no
// list to prepare.
void MainManager::PopUpShown(PopUpKind k) {
    switch (k) {
        case PopUpKind::Achievements: AchievementListShown(); break;
        case PopUpKind::Daily: DailyListShown(); break;
        case PopUpKind::Sign: Scrolling(signSr, true); break;
        case PopUpKind::Income:
        case PopUpKind::Settings: break;
    }
}

void MainManager::ClosePopUp(PopUpKind k) {
    const PopUpRow& row = kPopUps[static_cast<int>(k)];
    PlaySound(row.closeSound);
    if (row.list) Scrolling(this->*row.list, false);
    (this->*row.close).Restart();
    Image* dim = Dimmer(k);
    if (!dim) return;
    Tween out = Tweens::Fade(dim, 0, kWindowSeconds).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    // The income window's own close tween restores the label and hides its dimmer.
    if (k == PopUpKind::Income) return;
    // Copies for the callback, which runs 0.8 s later: the label may return and the shade may go
    // inactive only when the fade is done, or the dimmer would vanish at once.
    Ref<GameObject> label = levelText;
    Ref<GameObject> shade(dim->gameObject());
    out.OnComplete([label, shade] {
        Show(label, true);
        Show(shade, false);
    });
}

void MainManager::Achievement() { OpenPopUp(PopUpKind::Achievements); }
void MainManager::AchievementClose() { ClosePopUp(PopUpKind::Achievements); }
void MainManager::Daily() { OpenPopUp(PopUpKind::Daily); }
void MainManager::DailyClose() { ClosePopUp(PopUpKind::Daily); }
void MainManager::Sign() { OpenPopUp(PopUpKind::Sign); }
void MainManager::SignClose() { ClosePopUp(PopUpKind::Sign); }
void MainManager::Income() {
    IsEnough();
    ShowIncomeAmount();
    OpenPopUp(PopUpKind::Income);
}
void MainManager::IncomeClose() { ClosePopUp(PopUpKind::Income); }
void MainManager::SetOpen() { OpenPopUp(PopUpKind::Settings); }
void MainManager::SetClose() { ClosePopUp(PopUpKind::Settings); }

void MainManager::AchievementListShown() {
    if (ScrollRect* sr = achievementSr.get(); sr && sr->content)
        for (Transform* row : sr->content->transform()->children())
            if (auto* a = row->gameObject()->GetComponent<qv::Achievement>()) a->AchievementTasks();
}

void MainManager::DailyListShown() {
    if (ScrollRect* sr = dailySr.get(); sr && sr->content)
        for (Transform* row : sr->content->transform()->children())
            if (auto* d = row->gameObject()->GetComponent<DailyTasks>()) d->Daily();
}

void MainManager::Add() {
    Show(levelText, false);
    Show(getMore, true);
    if (RewardedAdReady())
        if (AudioManager* a = AudioManager::_instance.get()) a->EnableAdButtons();
}

void MainManager::AddClose() {
    Show(levelText, true);
    Show(getMore, false);
}

void MainManager::LevelInformationClose() {
    PlaySound("clickMenu");
    Show(levelInformation, false);
}

// ---- Barracks tabs and the territory entry ---------------------------------------------------

void MainManager::RefreshHeroEntries(bool listDeployed) {
    DataManager* data = DataManager::_dataManager.get();
    // Read once so that the stored heroNum and the marks below come from the same list.
    const std::vector<int32_t> up = keys::DeployedHeroes();
    if (listDeployed && data) data->heroNum = up;
    if (ScrollRect* list = heroSr.get())
        if (RectTransform* content = list->content.get()) {
            const auto& entries = content->transform()->children();
            for (size_t i = 0; i < entries.size(); ++i) {
                // The child's position is the hero's number, so the entries must stay in hero
                // order. With heroes 0 and 2 deployed, child 2 gets its mark and child 1, if not
                // locked, loses it.
                const int32_t hero = static_cast<int32_t>(i);
                if (keys::ReadHeroState(hero) == keys::HeroState::Locked) continue;
                const bool deployed = std::find(up.begin(), up.end(), hero) != up.end();
                if (Transform* lock = entries[i]->Find("unlock")) lock->gameObject()->SetActive(false);
                if (Transform* mark = entries[i]->Find("Selected")) mark->gameObject()->SetActive(deployed);
            }
        }
}

void MainManager::RefreshBuildingEntries() {
    ScrollRect* list = buildSr.get();
    RectTransform* content = list ? list->content.get() : nullptr;
    if (!content) return;
    // The entry's object name doubles as the store key, and the key's mere presence removes the
    // lock whatever its value; renaming an entry would leave its lock up.
    for (Transform* entry : content->transform()->children())
        if (Store::HasKey(entry->gameObject()->name))
            if (Transform* lock = entry->Find("unlock")) lock->gameObject()->SetActive(false);
}

// Only the tab equal to on stays visible, so on has to be one of these four, or all of them are
// hidden.
void MainManager::ShowTab(const Ref<GameObject>& on) {
    PlaySound("clickMenu");
    for (const Ref<GameObject>* tab : {&hero, &soldier, &scenes, &architecture}) Show(*tab, *tab == on);
}

void MainManager::Hero() {
    // False leaves DataManager::heroNum alone; only the locks and marks are redrawn, before the
    // tab shows.
    RefreshHeroEntries(false);
    ShowTab(hero);
}

void MainManager::Soldier() { ShowTab(soldier); }
void MainManager::Scenes() { ShowTab(scenes); }

void MainManager::Architecture() {
    for (const Ref<Image>& name : buildNames)
        if (Image* i = name.get()) i->SetNativeSize();
    ShowTab(architecture);
}

// Pulses the picture to 1.1 and back, 0.2 s each way, and loads the scene from the second
// callback, about 0.4 s after the press. With no picture to animate it loads at once.
void MainManager::Territory() {
    Image* picture = territoryImg.get();
    if (!picture) {
        SceneManager::LoadScene(kTerritoryScene);
        return;
    }
    Ref<Image> pic(picture);
    Tweens::ScaleTo(picture, 1.1f, 0.2f).OnComplete([pic] {
        if (Image* p = pic.get())
            Tweens::ScaleTo(p, 1.f, 0.2f).OnComplete([] { SceneManager::LoadScene(kTerritoryScene); });
    });
}

}  // namespace qv
