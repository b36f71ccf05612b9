/*
 * Runs the hub: five screens side by side, and the start-up work of each visit. Start snapshots
 * the store, brings the hero count up to date, obeys screen requests left in DataManager, then
 * sets up language, music, tips, the reward panel and the buttons. Screen changes go through
 * Slide, which places the panels from a row of kStrip and lights the matching icon. A battle
 * starts by leaving a level name in DataManager and loading the transition scene.
 */
#include "menu/main_manager.h"

#include "ads/ad_outcomes.h"
#include "language/level_title.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/core/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/time/invoke.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "progress/data_manager.h"
#include "progress/on_hook_income.h"
#include "progress/store_keys.h"
#include "scenes/level_name.h"
#include "sound/audio_manager.h"

namespace qv {

Ref<MainManager> MainManager::_mainManager;

// Rows: the screen brought into view; columns: shop, barracks, home, level, territory. From home the
// territory screen waits at 3.5 W, so the slide to it crosses three widths in the same 0.2 s.
const float MainManager::kStrip[kScreens][kScreens] = {
    {0.5f, 1.5f, 2.5f, 3.5f, 4.5f},
    {-0.5f, 0.5f, 1.5f, 2.5f, 3.5f},
    {-1.5f, -0.5f, 0.5f, 1.5f, 3.5f},
    {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f},
    {-3.5f, -2.5f, -1.5f, -0.5f, 0.5f},
};

namespace {

// An empty reference is skipped, so callers can pass objects the scene does not have.
void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

// One tip condition: a stored counter, the index of its goal in the goals array, and the key whose
// presence marks the reward as claimed.
struct TipRow {
    const char* counter;
    size_t goal;
    const char* claimed;
};

// These rows use goal indices from 1; index 0 of the daily goals has no row here.
const TipRow kDailyTips[] = {{keys::LevelDay, 1, "level"},
                             {keys::KillDay, 2, "dailyKill"},
                             {keys::RecordBreaking, 3, "recordBreaking"},
                             {keys::OfflineRevenue, 4, "offlineRevenue"},
                             {keys::CombatantsDay, 5, "combatantsDay"}};
const TipRow kAchievementTips[] = {{keys::Coin, 0, "coin"},
                                   {keys::Kill, 1, "kill"},
                                   {keys::Lose, 2, "lose"},
                                   {keys::OccupiedBuildings, 3, "occupiedBuildings"},
                                   {keys::GetHero, 4, "getHero"},
                                   {keys::Combatants, 5, "combatants"}};

// Reaching the goal exactly is enough: a counter of 5 against a goal of 5 is ready. The claim test
// looks for the key and not its value, so even a stored 0 counts as claimed. Goal indices are not
// range-checked, so a new row needs a goal within the array.
template <size_t N, size_t G>
bool AnyReady(const TipRow (&rows)[N], const std::array<int32_t, G>& goals) {
    for (const TipRow& r : rows)
        if (Store::GetInt(r.counter, 0) >= goals[r.goal] && !Store::HasKey(r.claimed)) return true;
    return false;
}

}  // namespace

bool DailyTipReady() {
    DataManager* d = DataManager::_dataManager.get();
    return d && AnyReady(kDailyTips, d->dailyGoals);
}

bool AchievementTipReady() {
    DataManager* d = DataManager::_dataManager.get();
    return d && AnyReady(kAchievementTips, d->achievementGoals);
}

void MainManager::Awake() {
    _mainManager = this;
    AdOutcomes::Register(AdType::ThreeGetIncome, this, &MainManager::ThreeGetIncomeAd);
}

void MainManager::OnDestroy() {
    if (_mainManager.get() == this) _mainManager.reset();
}

void MainManager::Start() {
    // A safe point: the player is between battles, and a snapshot keeps what the store holds now.
    Store::Snapshot();
    AdOutcomes::Register(AdType::AddDiamond, this, &MainManager::AddDiamondsAd);
    AdOutcomes::Register(AdType::ThreeGetIncome, this, &MainManager::ThreeGetIncomeAd);
    AnimatorShow();
    DataManager* data = DataManager::_dataManager.get();
    if (data) {
        data->heroNum = keys::DeployedHeroes();
    }
    BuildMessageTweens(heroText, move, fade, textFade);
    // A count of 0, stored or absent, is rebuilt from the hero states: with nine entries and two
    // locked, 7 is stored. Nine entries are assumed when the list is missing. With no hero owned
    // the result stays 0, so the next visit counts again.
    if (Store::GetInt(keys::GetHero, 0) == 0) {
        RectTransform* list = heroSr ? heroSr->content.get() : nullptr;
        const int entries = list ? static_cast<int>(list->transform()->childCount()) : 9;
        int owned = 0;
        for (int i = 0; i < entries; ++i) owned += keys::ReadHeroState(i) != keys::HeroState::Locked ? 1 : 0;
        getHeroNum = owned;
        Store::SetInt(keys::GetHero, owned);
    }
    if (data) {
        // Requests left by the scene before; the last screen applied wins.
        if (data->isLevelSelect) {
            // Each request is cleared as it is taken, so the next visit does not jump to the same
            // screen.
            data->isLevelSelect = false;
            ReturnLevel();
        }
        if (data->isTerritory) {
            data->isTerritory = false;
            ReturnTerritory();
        }
        if (data->isShop) {
            data->isShop = false;
            ReturnShop();
        }
    }
    SetInit();
    IsLanguage();
    if (AudioManager* a = AudioManager::_instance.get()) {
        a->PlayMusic("main_theme");
        if (AudioSource* m = a->MusicPlayer.get()) m->loop(true);
    }
    // Asked after the recount above, because one of the achievement tips reads keys::GetHero.
    Show(dailyBtnTip, DailyTipReady());
    Show(achievementBtnTip, AchievementTipReady());

    if (panel) {
        // The callback holds a Ref instead of `this`, so a tween that finishes after the hub is
        // gone finds null and starts nothing.
        Ref<MainManager> self(this);
        // Built paused and kept after it ends, so that Restart can play it when a reward is
        // waiting; the diamonds fly once the panel has grown.
        _panel = Tweens::ScaleTo(panel, 1.f, 0.5f).SetAutoKill(false).SetUpdate(UpdateType::Unscaled).Pause().OnComplete([self] {
            if (MainManager* m = self.get()) StartCoroutine(m, m->DiamondFly());
        });
    }
    if (data && data->isReward) {
        PlaySound("get");
        PlaySound("coin");
        data->isReward = false;
        Show(panel, true);
        _panel.Restart();
    }
    BuildMessageTweens(text, buildMove, buildFade, buildTextFade);
    BuildTweens();

    // The buttons are found by path; if an object or its Button is missing, that handler is simply
    // not wired.
    if (GameObject* b = GameObject::Find("home/battle"))
        if ((battle = b->GetComponent<Button>())) battle->onClick.AddListener(this, &MainManager::StartGame);
    if (GameObject* s = GameObject::Find("home/set"))
        if ((setBtn = s->GetComponent<Button>())) setBtn->onClick.AddListener(this, &MainManager::SetOpen);
    if (Text* t = diamondText.get()) t->text = std::to_string(DataManager::ReadTotalDiamondsData());
}

void MainManager::AnimatorShow() {
    // The income chest is the idle-income pot's to draw; this visit's chest is handed to it.
    if (OnHookIncome* pot = OnHookIncome::_onHookIncome.get()) {
        pot->img = img;
        pot->imgs = imgs;
        pot->animator = animator;
        pot->AnimatorShow();
    }
}

// The view's value is the row of kStrip and also the index into `lights`, so View, both arrays
// here and the table's columns must keep one order: shop, barracks, home, level, territory. For
// the level screen at width 1000, home goes to x = -500, level to 500 and territory to 1500.
void MainManager::Slide(View on, bool animate) {
    const auto row = static_cast<size_t>(on);
    const Ref<GameObject> screens[kScreens] = {shopPanel, barracksPanel, homePanel, levelPanel, territoryPanel};
    const float w = static_cast<float>(Screen::width());
    for (int i = 0; i < kScreens; ++i) {
        GameObject* s = screens[i].get();
        if (!s) continue;
        const float x = kStrip[row][i] * w;
        if (animate) {
            Tweens::MoveX(s, x, 0.2f);
        } else {
            // Only x changes; the screen keeps its height and depth.
            Vec3 p = s->transform()->position();
            s->transform()->position(Vec3(x, p.y, p.z));
        }
    }
    Show(generateSoldiers, on == View::Home);
    Show(diamond, on == View::Shop || on == View::Home || on == View::Territory);
    // Arriving at the level or territory screen closes details left open; the other screens leave
    // them as they are.
    if (on == View::Level || on == View::Territory) Show(levelInformation, false);
    // Clears every icon before one is lit; the other way round, the new highlight would be wiped
    // as well.
    Icon();
    const Ref<Image> lights[kScreens] = {shop, barracks, home, map, territory};
    if (Image* img = lights[row].get()) img->color = Color::White();
}

void MainManager::Icon() {
    if (!column) return;
    for (Transform* t : column->transform()->children())
        if (auto* img = t->gameObject()->GetComponent<Image>()) img->color = Color(1, 1, 1, 0);
}

void MainManager::ShopBtn() {
    PlaySound("clickMenu");
    Slide(View::Shop, true);
    UpdateBtn();
}
void MainManager::BarracksBtn() {
    PlaySound("clickMenu");
    Slide(View::Barracks, true);
    RefreshHeroEntries(true);
    RefreshBuildingEntries();
}
void MainManager::HomeBtn() {
    PlaySound("clickMenu");
    Slide(View::Home, true);
}
void MainManager::LevelBtn() {
    PlaySound("clickMenu");
    Slide(View::Level, true);
}
void MainManager::TerritoryBtn() {
    PlaySound("clickMenu");
    Slide(View::Territory, true);
}
// The Return forms place the screens at once instead of sliding; Start uses them to open the hub
// on the requested screen.
void MainManager::ReturnLevel() {
    PlaySound("clickMenu");
    Slide(View::Level, false);
}
void MainManager::ReturnTerritory() {
    PlaySound("clickMenu");
    Slide(View::Territory, false);
}
void MainManager::ReturnShop() {
    PlaySound("clickMenu");
    Slide(View::Shop, false);
    UpdateBtn();
}

void MainManager::StartGame() {
    PlaySound("clickMenu");
    const std::string stored = Store::GetString(keys::superlative, keys::superlativeDefault);
    const std::string name = CheckedLevelName(stored, "superlative");
    // Stored before the load is requested; without DataManager the transition scene is loaded all
    // the same.
    if (DataManager* d = DataManager::_dataManager.get()) d->levelName = name;
    SceneManager::LoadSceneAsync(kTransitionScene);
}

void MainManager::IsLanguage() {
    std::string stored = Store::GetString(keys::superlative, keys::superlativeDefault);
    if (LevelNumberOf(stored) == 0) {
        // A number past 35 means every level is open; anything else is damage.
        const bool high = DecimalValue(stored) > kLevelCount;
        stored = high ? std::to_string(kLevelCount) : CheckedLevelName(stored, "superlative");
        // The repaired name is written back, so StartGame reads the same level that the label
        // shows: a stored "40" becomes "35" in both places.
        Store::SetString(keys::superlative, stored);
    }
    const char* prefix = LevelTitlePrefix(Localization::Current());
    // No zero is padded here, unlike the ladder: level 7 reads "Level 7".
    if (Text* t = levelTx.get(); t && prefix) t->text = prefix + stored;
}

void MainManager::SetInit() {
    SetInitToggles();
    if (LanguageSwitch* sw = languageSwitch.get()) {
        Ref<MainManager> self(this);
        // Set before Restore, so the callback is already in place if the language changes there.
        // The Ref lets the switch outlive the hub.
        sw->relabel = [self] {
            if (MainManager* m = self.get()) m->IsLanguage();
        };
        sw->Restore();
    }
}

// The hub only forwards these; Call receives the reference itself, so no null check is made here.
void MainManager::OpenLanguageSwitch() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::OpenLanguageSwitch); }
void MainManager::Cn() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::Cn); }
void MainManager::En() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::En); }
void MainManager::Ar() { LanguageSwitch::Call(languageSwitch, &LanguageSwitch::Ar); }

}  // namespace qv
