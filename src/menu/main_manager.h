#pragma once
// The hub (scene "Main"): five screens side by side in a strip slid by the bottom bar (shop, barracks,
// home, level, territory), the battle button, the level details filled by the ladder's buttons, the
// settings pop-up with the language switch, and the entry requests other scenes leave in the player
// record. Everything it shows is read from the store or the player record; it keeps nothing itself.
#include <memory>

#include "language/localization.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace qv {

class MainManager : public Component {
public:
    static Ref<MainManager> _mainManager;

    // Language switch.
    bool languageDropdownListIsOpen = false;
    Ref<FadeGroup> languageDropdownList;
    std::shared_ptr<Sprite> cnImg, enImg, arImg;
    Ref<Image> language;
    Ref<GameObject> cnShow, enShow, arShow;

    // The strip's screens and the bottom bar.
    Ref<GameObject> shopPanel, homePanel, barracksPanel, levelPanel;
    Ref<GameObject> column;
    Ref<GameObject> diamond;
    Ref<GameObject> territoryPanel;
    Ref<GameObject> dailyBtnTip, achievementBtnTip;
    /// The current-level label of the home screen; hidden while a pop-up is open.
    Ref<GameObject> levelText;
    Ref<GameObject> levelInformation;
    Ref<GameObject> crown;
    /// The diamond-reward overlay.
    Ref<GameObject> panel;
    /// The settings window (its parent is the settings pop-up with the dimmer).
    Ref<GameObject> set;
    Ref<Image> shop, barracks, home, map, territory;
    Tween _panel;
    Ref<Button> battle, setBtn;
    Ref<Button> levelBattle;
    Ref<Text> diamondText;
    Ref<Text> masterRecords, level, clearanceRecord;
    Ref<Text> levelTx;
    /// Decoration that is active only while the home screen is on view.
    Ref<GameObject> generateSoldiers;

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
    void LevelInformationClose();
    void SetOpen();
    void SetClose();

    void OpenLanguageSwitch();
    void Cn();
    void En();
    void Ar();
    std::shared_ptr<Sprite> GetLanguageImg(Language l) const;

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

private:
    void Slide(View on, bool animate);
    /// The switch as the stored choice says (the language part of the settings' start-up).
    void SetInit();
    void PickLanguage(Language l, int stored, Ref<GameObject> show);
    void HidePanel();
};

/// True when a daily task / an achievement has reached its goal and has not been claimed.
bool DailyTipReady();
bool AchievementTipReady();

}  // namespace qv
