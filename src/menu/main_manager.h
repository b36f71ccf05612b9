#pragma once
// The hub (scene "Main"): five screens side by side in a strip slid by the bottom bar (shop, barracks,
// home, level, territory), the battle button, the level details filled by the ladder's buttons, the
// home screen's pop-ups (achievements, daily tasks, sign-in, idle income, settings), the reward panels
// and the diamond overlay, and the entry requests other scenes leave in the player record. Everything
// it shows is read from the store or the player record; it keeps nothing itself.
//
// The class is written in several files: main_manager.cpp (start-up, strip, language),
// main_manager_popups.cpp (pop-ups and barracks tabs), main_manager_rewards.cpp (rewards, income and
// the diamond fly), main_manager_settings.cpp (the toggles), main_manager_shop.cpp (the shop's draws)
// and main_manager_gallery.cpp (the hero and building galleries).
#include <memory>
#include <vector>

#include "language/localization.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/time/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/language_switch.h"

namespace qv {

class Animator;
class ScrollRect;

class MainManager : public Component {
public:
    static Ref<MainManager> _mainManager;

    /// Idle-income amount in the income pop-up.
    Ref<Text> t;
    /// Building kind's name in the building detail view.
    Ref<Text> buildsName;
    /// The income chest of the home screen and its extra pictures by income level.
    Ref<Animator> animator;
    Ref<GameObject> img, imgs;

    /// The language switch (its picture, list, ticks and buttons).
    Ref<LanguageSwitch> languageSwitch;

    // The strip's screens and the bottom bar.
    Ref<GameObject> shopPanel, homePanel, barracksPanel, levelPanel;
    Ref<GameObject> column;
    /// The four tabs of the barracks screen.
    Ref<GameObject> hero, soldier, scenes, architecture;
    /// Hero and building detail views.
    Ref<GameObject> heroIntroduction, buildIntroduction;
    Ref<GameObject> diamond;
    Ref<GameObject> territoryPanel;
    Ref<GameObject> dailyBtnTip, achievementBtnTip;
    /// The current-level label of the home screen; hidden while a pop-up is open.
    Ref<GameObject> levelText;
    /// The get-more-diamonds pop-up.
    Ref<GameObject> getMore;
    Ref<GameObject> levelInformation;
    Ref<GameObject> crown;
    /// The diamond-reward overlay.
    Ref<GameObject> panel;
    /// Hero-limit message and its animation (rise, fade of its image and of its first child's text).
    Ref<GameObject> heroText;
    Tween move, fade, textFade;
    /// The showcase models currently shown.
    Ref<GameObject> heros, builds;
    std::string buildName, btnNum;
    /// Pop-up windows and their animated parts. The settings window's parent is the settings pop-up
    /// with the dimmer.
    Ref<GameObject> set, heroDraw, architectureDraw, heroRay, architectureRay, fragment, aFragment, heroDrawTen,
        architectureDrawTen, sign, achievement, daily, oddReward, evenReward, buildReward, previewForest, previewSnow,
        income;
    Ref<Image> shop, barracks, home, map, territory;
    /// The entry picture of the territory screen.
    Ref<Image> territoryImg;
    Tween _setOpenTweener, _setCloseTweener, _heroDrawTweener, _heroDrawTenTweener, _architecturalDrawTweener,
        _architecturalDrawTenTweener, _heroLightTweener, _architecturalLightTweener, _heroFragmentTweener,
        _architecturalFragmentTweener, _signOpenTweener, _signCloseTweener, _achievementOpenTweener,
        _achievementCloseTweener, _dailyOpenTweener, _dailyCloseTweener, _oddReward, _oddRewardPanel, _evenReward,
        _evenRewardPanel, _buildReward, _buildPanel, _panel, _previewForestOpenTweener, _previewForestCloseTweener,
        _previewSnowOpenTweener, _previewSnowCloseTweener, _incomeOpenTweener, _incomeCloseTweener;
    /// Building-locked message animation (on `text`).
    Tween buildMove, buildFade, buildTextFade;
    /// Settings toggles: two overlapping image buttons each.
    Ref<Button> musicOff, musicOn, soundOff, soundOn, vibrationOff, vibrationOn;
    /// Dimmers of four pop-ups.
    Ref<Image> signPanel, achievementPanel, dailyPanel, incomePanel;
    Ref<Image> skillImg;
    Ref<Image> heroShardsProgress, buildShardsProgress;
    /// Reward panel backgrounds.
    Ref<Image> _oddRewardPanelImg, _evenRewardPanelImg, _buildImg;
    Ref<Image> forestImg, snowImg, unlockSnowImg;
    Ref<Button> battle, setBtn;
    Ref<Button> levelBattle;
    Ref<Button> heroDrawBtn, architectureDrawBtn, heroDrawTenBtn, architectureDrawTenBtn;
    Ref<Button> heroLock, buildLock, buildGo, up, down;
    std::vector<Ref<Image>> heroImg, architectureImg;
    /// Building-name pictures of the buildings tab.
    std::vector<Ref<Image>> buildNames;
    /// Diamond icons of the reward overlay, in flying order, and the counter they fly to.
    std::vector<Ref<GameObject>> dis;
    Ref<GameObject> disImg;
    Ref<ScrollRect> tenSr, architectureTenSr;
    /// Lists of the sign-in, achievement and daily-task pop-ups; their rows are the lists' content.
    Ref<ScrollRect> signSr, achievementSr, dailySr;
    /// Hero list and building list of the barracks screen.
    Ref<ScrollRect> heroSr, buildSr;
    Ref<Text> skillDescription, heroShardsNum, buildShardsNum;
    Ref<Text> oddRewardNum, evenRewardNum, buildRewardNum;
    Ref<Text> diamondText;
    Ref<Text> heroDrawNum, architecturalDrawNum, heroDrawTenNum, architecturalDrawTenNum;
    Ref<Text> masterRecords, level, clearanceRecord;
    Ref<Text> levelTx;
    /// Hero shown in the detail view; number of unlocked heroes; grade shown.
    int32_t index = 0, getHeroNum = 0, buildIndex = 0;
    /// Decoration that is active only while the home screen is on view.
    Ref<GameObject> generateSoldiers;
    /// Building detail parts; `text` is the building-locked message.
    Ref<GameObject> buildLockText, buildGoText, text, buildPanel, skipPanel;
    /// Grade markers of the building detail view.
    std::vector<Ref<GameObject>> btn;
    /// Collect and collect-three-times buttons of the income pop-up.
    Ref<Button> get, threeGet;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShopBtn();
    void BarracksBtn();
    void HomeBtn();
    void LevelBtn();
    void TerritoryBtn();
    /// Starts the highest open level ("superlative") through the transition screen.
    void StartGame();
    /// Pulses the territory picture, then opens the territory scene.
    void Territory();
    void LevelInformationClose();

    // Barracks tabs.
    void Hero();
    void Soldier();
    void Scenes();
    void Architecture();

    // Home-screen pop-ups.
    void Achievement();
    void AchievementClose();
    void Daily();
    void DailyClose();
    void Sign();
    void SignClose();
    void Income();
    void IncomeClose();
    void SetOpen();
    void SetClose();
    /// The get-more-diamonds pop-up.
    void Add();
    void AddClose();

    // Rewards and idle income.
    /// The collect buttons as the pot allows (both off below one diamond; three times only with an
    /// advertisement ready).
    void IsEnough();
    void GetIncome();
    void ThreeGetIncome();
    /// The advertisement for three times the income was watched.
    void ThreeGetIncomeAd();
    /// Grants and stores at once; the panel shows the amount, the counter follows when it closes.
    void GetDiamondsReward(int32_t num);
    void GetFragmentReward(int32_t num);
    void GetBuildFragmentReward(int32_t num);
    void OddRewardClose();
    void EvenRewardClose();
    void BuildRewardClose();

    // Settings toggles.
    void MusicOff();
    void MusicOn();
    void SoundOff();
    void SoundOn();
    void VibrationOff();
    void VibrationOn();

    /// The shop's draw buttons as the diamonds allow.
    void UpdateBtn();

    // Shop draws: the diamonds go when a draw is pressed, the shards come when its result is collected.
    void HeroDraw();
    void GetHeroDraw();
    void HeroDrawTen();
    void GetHeroDrawTen();
    void ArchitectureDraw();
    void GetArchitectureDraw();
    void ArchitectureDrawTen();
    void GetArchitectureDrawTen();
    /// The get-more-diamonds pop-up's advertisement button, and the watched advertisement's reward.
    void AddDiamonds();
    void AddDiamondsAd();

    // Hero gallery.
    void HeroIntroduction();
    void HeroIntroductionReturn();
    void HeroLock();
    void HeroUp();
    void HeroDown();
    void Left();
    void Right();
    // Building gallery.
    void BuildIntroduction();
    void BuildIntroductionReturn();
    void BuildLock();
    void BuildLeft();
    void BuildRight();
    void Skip();
    void SelectSkip();
    void SkipReturn();
    void PreviewForest();
    void PreviewForestClose();
    void PreviewSnow();
    void PreviewSnowClose();
    /// Replaces the building model with grade `num` ("1".."5") of the kind shown, forest or snow.
    void Generate(const std::string& num);
    void SnowGenerate(const std::string& num);

    void OpenLanguageSwitch();
    void Cn();
    void En();
    void Ar();

    /// Limits "superlative" to 35 and writes the current-level label in the current language.
    void IsLanguage();
    /// Every highlight under `column` turns white with alpha 0.
    void Icon();
    void ReturnLevel();
    void ReturnTerritory();
    void ReturnShop();

    enum class View { Shop, Barracks, Home, Level, Territory };
    static constexpr int kScreens = 5;
    /// Where each screen's centre goes, in screen widths, when `on` is brought into view.
    static const float kStrip[kScreens][kScreens];

    /// Every home-screen pop-up, by its place in the pop-up table.
    enum class PopUpKind { Achievements, Daily, Sign, Income, Settings };

private:
    void Slide(View on, bool animate);
    /// The toggles' handlers and stored states, and the language display.
    void SetInit();
    void SetInitToggles();
    /// Builds the replayed tweens of the pop-ups and panels (start-up).
    void BuildTweens();
    /// Builds a message's rise-and-fade animation on `message`.
    void BuildMessageTweens(const Ref<GameObject>& message, Tween& rise, Tween& fadeImage, Tween& fadeText);
    void OpenPopUp(PopUpKind k);
    void ClosePopUp(PopUpKind k);
    /// A pop-up's dimmer.
    Image* Dimmer(PopUpKind k) const;
    /// A pop-up's dimmer has faded in.
    void PopUpShown(PopUpKind k);
    void AchievementListShown();
    void DailyListShown();
    /// The barracks' hero entries: "unlock" hidden for unlocked heroes, "Selected" shown for deployed
    /// ones; with listDeployed the player record's deployed list is rebuilt from them.
    void RefreshHeroEntries(bool listDeployed);
    void RefreshBuildingEntries();
    void ShowTab(const Ref<GameObject>& on);
    /// The detail views: the hero `index`, the building kind `buildName` at grade `buildIndex`.
    void HeroShow();
    void BuildShow();
    void BuildGrade();
    void SingleDraw(const Ref<GameObject>& window, Tween& fade, Tween& ray, Tween& shard);
    void TenDraw(const Ref<GameObject>& window, Tween& fade, const std::vector<Ref<Image>>& cards,
                 const Ref<ScrollRect>& slots);
    void GatherCards(const Ref<GameObject>& window, const std::vector<Ref<Image>>& cards,
                     const Ref<ScrollRect>& slots);
    void HeroDailyTip();
    /// Replaces the building model with the template at `path`.
    void ShowBuildModel(const std::string& path);
    /// The idle-income pot's amount, and emptying it.
    float PotAmount() const;
    void EmptyPot();
    void ShowIncomeAmount();
    /// The diamond overlay's icons fly one by one into the counter.
    Routine DiamondFly();
    void ShowRewardPanel(const Ref<Image>& background, Tween& window, Tween& dim, const Ref<Text>& amount,
                         int32_t num);
    /// Collects the idle income `m` times.
    void CollectIncome(int m);
    /// Redraws the income chest from the pot.
    void AnimatorShow();
};

/// True when a daily task / an achievement has reached its goal and has not been claimed.
bool DailyTipReady();
bool AchievementTipReady();

}  // namespace qv
