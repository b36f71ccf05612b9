// The hub's start-up, its screen strip, the battle button, the entry requests and the language switch.
#include "menu/main_manager.h"

#include <gtest/gtest.h>

#include "menu/level_select.h"
#include "menu_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace qv {
namespace {

using HubTest = test::MenuTest;

TEST_F(HubTest, AFirstRunOnAnEmptyStore) {
    MainManager& m = Hub();
    EXPECT_TRUE(Data().heroNum.empty());
    // A default of -1 on the next line cannot be mistaken for a stored value, so the pair proves
    // that start-up wrote a real zero.
    EXPECT_TRUE(Store::HasKey("GetHero"));
    EXPECT_EQ(Store::GetInt("GetHero", -1), 0);
    EXPECT_FALSE(m.dailyBtnTip->activeSelf());
    EXPECT_FALSE(m.achievementBtnTip->activeSelf());
    EXPECT_EQ(m.diamondText->text, "0");
    EXPECT_EQ(m.levelTx->text, "Level 1");
    EXPECT_FALSE(m.levelInformation->activeSelf());
    EXPECT_FALSE(m.panel->activeSelf());
    // ScreenX divides the position by 1920, so 0.5 is the middle of the screen, pixel 960.
    EXPECT_NEAR(test::MenuTest::ScreenX(m.homePanel), 0.5f, 1e-4f) << "the home screen is on view";
    // The menu theme plays, looping.
    AudioSource* music = AudioManager::_instance->MusicPlayer.get();
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->name, "Music/main_theme");
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(HubTest, TheHomeScreensTipsFollowTheCountersAndTheirClaims) {
    // The sign-in has to be stored before Hub(), because the start-up of an unsigned day would not
    // keep KillDay.
    SignedInToday();
    Store::SetInt("KillDay", 500);
    Store::SetInt("Lose", 1);
    // Keys are case-sensitive: "Lose" holds the count of losses, "lose" the mark that its reward
    // was claimed.
    Store::SetString("lose", "true");
    MainManager& m = Hub();
    EXPECT_TRUE(m.dailyBtnTip->activeSelf()) << "500 kills today reach the goal";
    EXPECT_FALSE(m.achievementBtnTip->activeSelf()) << "the first loss is claimed already";
}

// Only keys reading "up" are listed, in ascending order whatever the order of storing. Loading the
// hub three times would show a list that grows from 2, 6 to 2, 6, 2, 6.
TEST_F(HubTest, DeployedHeroesAreListedAfreshOnEveryVisit) {
    Store::SetString("6", "up");
    Store::SetString("2", "up");
    Store::SetString("4", "down");
    for (int visit = 0; visit < 3; ++visit) {
        Hub();
        EXPECT_EQ(Data().heroNum, (std::vector<int32_t>{2, 6}));
    }
    // GetHero counts heroes 2, 4 and 6, so one that is "down" is still owned.
    EXPECT_EQ(Store::GetInt("GetHero", 0), 3);
}

// One stored value of "superlative" and what the hub makes of it. The label and the level name can
// differ: "007" is shown as stored but starts level "7". A null storedAfter means that the key
// must still be absent.
struct SuperlativeCase {
    const char* stored;  // null: absent
    const char* label;
    const char* levelName;
    const char* storedAfter;
    size_t logLines;
};

// Values above 35 are brought down to 35 in the store without a warning, even 99999999999, which
// does not fit 32 bits. Text that is no level number is replaced by "1" and logged.
TEST_F(HubTest, TheBattleButtonStartsTheHighestOpenLevel) {
    const SuperlativeCase cases[] = {
        {nullptr, "Level 1", "1", nullptr, 0},
        {"7", "Level 7", "7", "7", 0},
        {"36", "Level 35", "35", "35", 0},
        {"99999999999", "Level 35", "35", "35", 0},
        {"007", "Level 007", "7", "007", 0},
        // Damage starts level 1 and says so once.
        {"", "Level 1", "1", "1", 1},
        {"0", "Level 1", "1", "1", 1},
        {"abc", "Level 1", "1", "1", 1},
        {"../x", "Level 1", "1", "1", 1},
        {" 12", "Level 1", "1", "1", 1},
    };
    for (const SuperlativeCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        Engine::Get().Reset();
        // Absent and empty are different cases: an absent key stays absent and is not logged,
        // while "" counts as damage. A null case therefore needs the key removed, not blanked.
        Store::DeleteKey("superlative");
        if (c.stored) Store::SetString("superlative", c.stored);
        // Cleared before the hub loads, so that warnings from start-up, the press and the
        // transition all count towards logLines.
        warnings.clear();
        MainManager& m = Hub();
        EXPECT_EQ(m.levelTx->text, c.label);
        if (c.storedAfter) {
            EXPECT_EQ(Store::GetString("superlative"), c.storedAfter);
        } else {
            EXPECT_FALSE(Store::HasKey("superlative"));
        }
        ASSERT_TRUE(m.battle);
        m.battle->onClick.Invoke();
        EXPECT_EQ(Data().levelName, c.levelName);
        // The press only begins an asynchronous load, so the new scene becomes active some frames
        // later.
        Frames(SceneManager::kAsyncLoadFrames + 2);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Transition");
        size_t lines = 0;
        // Each matching line adds one, however often it names the key, so a value reported at
        // start-up and again on the press would give 2.
        for (const std::string& w : warnings) lines += w.find("superlative") != std::string::npos;
        EXPECT_EQ(lines, c.logLines);
    }
}

TEST_F(HubTest, ABattleThatAsksForTheLadderAndTheRewardOpensBoth) {
    // This first visit gives Data() a live DataManager to set the requests on. The second visit
    // reads them and must clear them, or they would be served again.
    Hub();
    Data().isLevelSelect = true;
    Data().isReward = true;
    MainManager& m = Hub();
    EXPECT_FALSE(Data().isLevelSelect);
    EXPECT_FALSE(Data().isReward);
    // Hub() steps two frames, far less than the 12 frames of a slide, so a sliding screen would
    // still be on its way here.
    EXPECT_NEAR(ScreenX(m.levelPanel), 0.5f, 1e-4f) << "at once, not slid";
    EXPECT_NEAR(ScreenX(m.homePanel), -0.5f, 1e-4f);
    EXPECT_EQ(m.map->color.a, 1);
    EXPECT_EQ(m.home->color.a, 0);
    EXPECT_TRUE(m.panel->activeSelf());
    // The counts cover both visits, so the first one, which had no request, must have played
    // neither sound.
    EXPECT_EQ(PlaysOf("Sound/get"), 1u);
    EXPECT_EQ(PlaysOf("Sound/coin"), 1u);
    Seconds(0.5);
    EXPECT_NEAR(m.panel->transform()->localScale().x, 1, 1e-4f);
    // A later visit without requests shows the home screen again.
    MainManager& again = Hub();
    EXPECT_NEAR(ScreenX(again.homePanel), 0.5f, 1e-4f);
    EXPECT_FALSE(again.panel->activeSelf());
}

// Where each screen's centre ends, in screen widths, by the screen brought into view: shop,
// barracks, home, level, territory.
const float kPlaces[5][5] = {
    {0.5f, 1.5f, 2.5f, 3.5f, 4.5f},   {-0.5f, 0.5f, 1.5f, 2.5f, 3.5f},  {-1.5f, -0.5f, 0.5f, 1.5f, 3.5f},
    {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f}, {-3.5f, -2.5f, -1.5f, -0.5f, 0.5f},
};

// Starts with a press for the screen already on view and ends by coming back to it, so a press
// that changes nothing and a return are both covered. Row "on" of kPlaces gives the expected
// centres after each press.
TEST_F(HubTest, TheStripSlidesEachScreenIntoViewInAFifthOfASecond) {
    MainManager& m = Hub();
    // In the column order of kPlaces, so that the same index picks a screen and its expected
    // place.
    const Ref<GameObject> screens[5] = {m.shopPanel, m.barracksPanel, m.homePanel, m.levelPanel, m.territoryPanel};
    const auto press = [&m](int on) {
        switch (on) {
            case 0: m.ShopBtn(); break;
            case 1: m.BarracksBtn(); break;
            case 2: m.HomeBtn(); break;
            case 3: m.LevelBtn(); break;
            default: m.TerritoryBtn(); break;
        }
    };
    for (int on : {2, 4, 0, 3, 1, 2}) {
        SCOPED_TRACE(on);
        press(on);
        // 0.2 s is 12 steps of 1/60 s, the whole length of a slide.
        Seconds(0.2);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(ScreenX(screens[i]), kPlaces[on][i], 1e-3f) << i;
        EXPECT_EQ(m.generateSoldiers->activeSelf(), on == 2);
        EXPECT_EQ(m.diamond->activeSelf(), on == 0 || on == 2 || on == 4);
    }
    // One click per press, including the first, which found the home screen already on view.
    EXPECT_EQ(PlaysOf("Sound/clickMenu"), 6u);
}

// With home on view the territory screen waits at 3.5, one width further out than its place in the
// strip. It travels 3.5 to 0.5 while the level screen travels 1.5 to -0.5.
TEST_F(HubTest, FromHomeTheTerritoryScreenCrossesThreeWidthsInTheSameTime) {
    MainManager& m = Hub();
    m.HomeBtn();
    Seconds(0.2);
    ASSERT_NEAR(ScreenX(m.territoryPanel), 3.5f, 1e-3f);
    m.TerritoryBtn();
    Seconds(0.1);
    // Both distances are taken at the same moment halfway through. If the two slides share their
    // ease and duration, the eased fraction cancels out and 3 / 2 = 1.5 remains, whatever the
    // curve.
    const float territory = 3.5f - ScreenX(m.territoryPanel), level = 1.5f - ScreenX(m.levelPanel);
    EXPECT_NEAR(territory / level, 1.5f, 1e-3f) << "three widths against the level screen's two";
    Seconds(0.1);
    EXPECT_NEAR(ScreenX(m.territoryPanel), 0.5f, 1e-3f);
    EXPECT_NEAR(ScreenX(m.levelPanel), -0.5f, 1e-3f);
}

TEST_F(HubTest, TheLevelAndTerritoryScreensCloseTheLevelDetails) {
    MainManager& m = Hub();
    m.LevelBtn();
    // Shown directly, without a press on the ladder, so only the strip's buttons act on it from
    // here.
    m.levelInformation->SetActive(true);
    m.ShopBtn();
    EXPECT_TRUE(m.levelInformation->activeSelf()) << "the shop leaves the details as they are";
    m.TerritoryBtn();
    EXPECT_FALSE(m.levelInformation->activeSelf());
}

// One language button, given as a pointer to member so that a loop can press it, with the number
// it stores and the label expected for level 4.
struct LanguageCase {
    void (MainManager::*pick)();
    int stored;
    Language language;
    const char* label;
};

// The fixture starts in English, so the order Chinese, Arabic, English makes every pick a real
// change.
TEST_F(HubTest, PickingALanguageStoresItAndRelabelsTheHub) {
    const LanguageCase cases[] = {
        {&MainManager::Cn, 1, Language::CN, "关卡 4"},
        {&MainManager::Ar, 2, Language::AR, "مستوى 4"},
        {&MainManager::En, 0, Language::EN, "Level 4"},
    };
    Store::SetString("superlative", "4");
    MainManager& m = Hub();
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Opened anew for each case, because the pick of the case before closed the list.
        m.OpenLanguageSwitch();
        Seconds(0.1);
        EXPECT_EQ(m.languageSwitch->languageDropdownList->alpha, 1);
        (m.*c.pick)();
        EXPECT_EQ(Store::GetInt("Language", -1), c.stored);
        // Despite its name, this field holds one of the three Language values and not a yes or no.
        EXPECT_EQ(Localization::_localization->languageIsChinese, c.language);
        EXPECT_EQ(m.levelTx->text, c.label);
        EXPECT_EQ(m.languageSwitch->language->sprite, m.languageSwitch->GetLanguageImg(c.language));
        EXPECT_EQ(m.languageSwitch->cnShow->activeSelf(), c.language == Language::CN);
        EXPECT_EQ(m.languageSwitch->enShow->activeSelf(), c.language == Language::EN);
        EXPECT_EQ(m.languageSwitch->arShow->activeSelf(), c.language == Language::AR);
        Seconds(0.1);
        EXPECT_EQ(m.languageSwitch->languageDropdownList->alpha, 0) << "the pick closes the list";
        EXPECT_FALSE(m.languageSwitch->languageDropdownListIsOpen);
    }
    // The next visit finds the last choice.
    MainManager& again = Hub();
    EXPECT_TRUE(again.languageSwitch->enShow->activeSelf());
    EXPECT_FALSE(again.languageSwitch->cnShow->activeSelf());
}

TEST_F(HubTest, TheCoinCounterShowsWhatTheStoreHoldsWhenDrawn) {
    Store::SetInt("Diamonds", 250);
    MainManager& m = Hub();
    EXPECT_EQ(m.diamondText->text, "250");
    // Written after the hub has started. One frame is enough for it to show, so the counter cannot
    // be relying on a value read at start-up.
    Store::SetInt("Coin", 12345);
    Frames(1);
    GameObject* coins = GameObject::Find("coins/Text");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->GetComponent<Text>()->text, "12345");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Covers 16:9, 4:3 and 20:9, and 4:3 again at a larger size, so both the shape and the pixel count
// vary.
TEST_F(HubTest, EveryScreenIsOneScreenWideWhateverTheScreensShape) {
    const int sizes[][2] = {{1920, 1080}, {1024, 768}, {2400, 1080}, {2560, 1920}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Get().Reset();
        // Set before the hub loads, so that its start-up already works with this size.
        Screen::SetSize(w, h);
        MainManager& m = Hub();
        const Ref<GameObject> screens[5] = {m.shopPanel, m.barracksPanel, m.homePanel, m.levelPanel, m.territoryPanel};
        void (MainManager::*press[5])() = {&MainManager::ShopBtn, &MainManager::BarracksBtn, &MainManager::HomeBtn,
                                           &MainManager::LevelBtn, &MainManager::TerritoryBtn};
        const int order[] = {2, 3, 0, 4, 1};
        for (int on : order) {
            SCOPED_TRACE(on);
            (m.*press[on])();
            Seconds(0.2);
            for (int i = 0; i < 5; ++i) {
                // ScreenX always divides by 1920 and would be wrong at other widths, so the
                // rectangle is measured in pixels. At width 1024 with home on view, the territory
                // centre is expected at 3.5 * 1024 = 3584.
                const Rect r = screens[i]->GetComponent<RectTransform>()->screenRect();
                EXPECT_NEAR(r.width, w, 0.5f) << i;
                EXPECT_NEAR(r.height, h, 0.5f) << i;
                EXPECT_NEAR(r.center().x, kPlaces[on][i] * w, 0.5f) << i;
            }
        }
        // The ladder's frame is whole on its screen.
        m.LevelBtn();
        Seconds(0.2);
        const Rect view = GameObject::Find("level/view")->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(view.x, 0);
        EXPECT_LE(view.x + view.width, static_cast<float>(w));
    }
    // The size is global and outlives the test, so the fixture's usual one is put back.
    Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace qv
