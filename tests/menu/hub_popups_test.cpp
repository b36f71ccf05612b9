// The home screen's pop-ups, the reward panels and the diamond fly, the barracks tabs and the toggles
// of the hub's settings, on the hub the game builds.
#include <gtest/gtest.h>

#include <climits>

#include "menu_fixture.h"
#include "platform/core/time.h"
#include "platform/device/haptics.h"
#include "platform/device/locale.h"
#include "platform/tween/ease.h"
#include "platform/ui/scroll_rect.h"

namespace qv {
namespace {

using HubPopUpTest = test::MenuTest;
using Kind = MainManager::PopUpKind;

// The dimmer's alpha once it is fully up, about 0.667. The reward panels' backgrounds are checked
// against 220/255 instead.
constexpr float kDimmed = 170.f / 255.f;

// One pop-up described by pointers to MainManager's members, so a single loop can drive them all.
// They are resolved with m.* on the hub under test. Sign-in has no tip, and income and settings
// have neither list nor tip, so both pointers are tested for null before use.
struct PopUpCase {
    const char* name;
    void (MainManager::*open)();
    void (MainManager::*close)();
    Ref<GameObject> MainManager::*window;
    Ref<ScrollRect> MainManager::*list;  // null: none
    Ref<GameObject> MainManager::*tip;   // null: none
    // Seconds until the dimmer reaches kDimmed. The window's growth is sampled at the same moment,
    // while it is still under way.
    float fadeIn;
    // True when the list already scrolls as the pop-up opens. Sign-in is the one row with a list
    // that waits for the end of the fade-in; rows without a list never read this.
    bool listOnAtOnce;
    const char* closeSound;
};

const PopUpCase kCases[] = {
    {"achievements", &MainManager::Achievement, &MainManager::AchievementClose, &MainManager::achievement,
     &MainManager::achievementSr, &MainManager::achievementBtnTip, 0.1f, true, "Sound/clickMenu"},
    {"daily", &MainManager::Daily, &MainManager::DailyClose, &MainManager::daily, &MainManager::dailySr,
     &MainManager::dailyBtnTip, 0.1f, true, "Sound/clickMenu"},
    {"sign-in", &MainManager::Sign, &MainManager::SignClose, &MainManager::sign, &MainManager::signSr, nullptr, 0.5f,
     false, "Sound/clickMenu"},
    {"income", &MainManager::Income, &MainManager::IncomeClose, &MainManager::income, nullptr, nullptr, 0.1f, false,
     "Sound/showMenu"},
    {"settings", &MainManager::SetOpen, &MainManager::SetClose, &MainManager::set, nullptr, nullptr, 0.15f, false,
     "Sound/clickMenu"},
};

// The dimmer is the Image on the window's parent, so switching it off hides the window as well.
// The window must have a parent.
Image* DimmerOf(GameObject* window) { return window->transform()->parent()->gameObject()->GetComponent<Image>(); }

// Each pop-up is used twice because the second opening starts from what the first close left
// behind: scale 0, scrolling off and the dimmer hidden.
TEST_F(HubPopUpTest, EveryPopUpOpensAndClosesOnItsDimmerInRealTime) {
    MainManager& m = Hub();
    Time::timeScale(0);  // a pause changes nothing: the pop-ups run on real time
    for (const PopUpCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Play counts add up over the whole loop, so each case measures from its own starting
        // counts.
        const size_t shown0 = PlaysOf("Sound/showMenu"), close0 = PlaysOf(c.closeSound);
        GameObject* window = (m.*c.window).get();
        Image* dim = DimmerOf(window);
        ScrollRect* list = c.list ? (m.*c.list).get() : nullptr;
        // The tip is switched on first, so that its disappearance on opening is a real change.
        if (c.tip) (m.*c.tip)->SetActive(true);
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(use);
            (m.*c.open)();
            EXPECT_TRUE(dim->gameObject()->activeInHierarchy());
            EXPECT_TRUE(window->activeInHierarchy());
            EXPECT_FALSE(m.levelText->activeSelf()) << "the level label hides under a pop-up";
            if (c.tip) {
                EXPECT_FALSE((m.*c.tip)->activeSelf()) << "opening the list takes its tip away";
            }
            if (list) {
                EXPECT_EQ(list->enabled(), c.listOnAtOnce);
            }
            Seconds(c.fadeIn);
            EXPECT_NEAR(dim->color.a, kDimmed, 1e-3f);
            // The window grows for 0.8 s alongside the fade. A fade of 0.1 s samples the curve at
            // 0.125, sign-in's 0.5 s at 0.625.
            EXPECT_NEAR(window->transform()->localScale().x, Evaluate(Ease::OutBack, c.fadeIn / 0.8f), 2e-3f);
            // The list is checked one frame after the fade's full time, which leaves room for the
            // fade's completion to switch it on.
            Frames(1);
            if (list) {
                EXPECT_TRUE(list->enabled()) << "scrolling on once the dimmer is up";
            }
            Seconds(0.8);
            EXPECT_NEAR(window->transform()->localScale().x, 1, 1e-5f);

            (m.*c.close)();
            if (list) {
                EXPECT_FALSE(list->enabled());
            }
            Seconds(0.4);
            // Halfway through the 0.8 s close. The usual in-back curve is still negative at 0.5,
            // so the window is slightly larger than full size here before it shrinks.
            EXPECT_NEAR(window->transform()->localScale().x, 1 - Evaluate(Ease::InBack, 0.5f), 2e-3f);
            EXPECT_TRUE(dim->gameObject()->activeSelf());
            EXPECT_FALSE(m.levelText->activeSelf());
            Seconds(0.4);
            EXPECT_FALSE(dim->gameObject()->activeSelf()) << "hidden once closed";
            EXPECT_NEAR(window->transform()->localScale().x, 0, 1e-5f);
            EXPECT_TRUE(m.levelText->activeSelf());
        }
        const bool same = std::string(c.closeSound) == "Sound/showMenu";
        // Two openings play the show sound twice. Income also closes with that sound, which makes
        // 4, and its close sound then needs no count of its own.
        EXPECT_EQ(PlaysOf("Sound/showMenu") - shown0, same ? 4u : 2u);
        if (!same) {
            EXPECT_EQ(PlaysOf(c.closeSound) - close0, 2u);
        }
    }
    // The time scale is static and outlives this hub, so it is put back for whatever runs next.
    Time::timeScale(1);
}

TEST_F(HubPopUpTest, ASignInClosedBeforeItsDimmerIsUpStillGetsItsScrollingBack) {
    MainManager& m = Hub();
    m.Sign();
    // Sign-in's fade takes 0.5 s, so this close falls in the middle of it.
    Seconds(0.2);
    m.SignClose();
    EXPECT_FALSE(m.signSr->enabled());
    // Now 0.6 s after opening: the close switched scrolling off at 0.2 s and the fade's completion
    // switched it on again at 0.5 s, although the window needs until 1.0 s to finish shrinking.
    Seconds(0.4);
    EXPECT_TRUE(m.signSr->enabled()) << "the fade-in's completion still runs";
}

// One reward path through the hub: the stored balance named by key, the call that adds to it, and
// the panel parts that show the amount and close again.
struct RewardCase {
    const char* key;
    void (MainManager::*grant)(int32_t);
    void (MainManager::*close)();
    Ref<Image> MainManager::*background;
    Ref<GameObject> MainManager::*window;
    Ref<Text> MainManager::*amount;
};

TEST_F(HubPopUpTest, ARewardIsStoredBeforeItsPanelShowsAndTheCounterFollowsOnClose) {
    const RewardCase cases[] = {
        {"Diamonds", &MainManager::GetDiamondsReward, &MainManager::OddRewardClose, &MainManager::_oddRewardPanelImg,
         &MainManager::oddReward, &MainManager::oddRewardNum},
        {"Fragment", &MainManager::GetFragmentReward, &MainManager::EvenRewardClose, &MainManager::_evenRewardPanelImg,
         &MainManager::evenReward, &MainManager::evenRewardNum},
        {"ArchitectureFragment", &MainManager::GetBuildFragmentReward, &MainManager::BuildRewardClose,
         &MainManager::_buildImg, &MainManager::buildReward, &MainManager::buildRewardNum},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The diamond balance is set in every case, so the counter has a known 100 to show even
        // when the reward goes to another balance.
        Store::SetInt("Diamonds", 100);
        Store::SetInt(c.key, 100);
        MainManager& m = Hub();
        Image* bg = (m.*c.background).get();
        // The sound is counted as a difference, since earlier cases have already played it.
        const size_t gets = PlaysOf("Sound/get");
        (m.*c.grant)(30);
        EXPECT_EQ(Store::GetInt(c.key, 0), 130) << "stored at once";
        EXPECT_TRUE(bg->gameObject()->activeSelf());
        EXPECT_EQ((m.*c.amount)->text, "x30");
        EXPECT_EQ(PlaysOf("Sound/get") - gets, 1u);
        Seconds(0.5);
        EXPECT_NEAR((m.*c.window)->transform()->localScale().x, 1, 1e-5f);
        EXPECT_NEAR(bg->color.a, 220.f / 255.f, 1e-4f);
        EXPECT_EQ(m.diamondText->text, "100") << "the diamond counter waits for the close";
        (m.*c.close)();
        EXPECT_FALSE(bg->gameObject()->activeSelf());
        const bool diamonds = std::string(c.key) == "Diamonds";
        EXPECT_EQ(m.diamondText->text, diamonds ? "130" : "100") << "only the diamond panel's close shows the balance";
        Frames(1);
        // Wiping the store removes the language setting too, so it is written back before the next
        // hub is built.
        Store::DeleteAll();
        Store::SetInt("Language", 0);
    }
}

TEST_F(HubPopUpTest, TheDiamondCounterShowsTheNewBalanceWhenTheDiamondPanelCloses) {
    Store::SetInt("Diamonds", 100);
    MainManager& m = Hub();
    m.GetDiamondsReward(30);
    Seconds(0.5);
    EXPECT_EQ(m.diamondText->text, "100");
    m.OddRewardClose();
    EXPECT_EQ(m.diamondText->text, "130");
    // The grant and the close together make exactly one click sound.
    EXPECT_EQ(PlaysOf("Sound/clickMenu"), 1u);
}

// Adding a reward must saturate: INT_MAX - 5 plus 30 would pass the limit by 25, and signed
// overflow is undefined in C++. The three balances reach the limit from just below it, from the
// limit itself, and from nothing by two full grants.
TEST_F(HubPopUpTest, BalancesThatRewardsAddToStopAtTheLimit) {
    Store::SetInt("Diamonds", INT_MAX - 5);
    Store::SetInt("Fragment", INT_MAX);
    MainManager& m = Hub();
    m.GetDiamondsReward(30);
    m.GetFragmentReward(INT_MAX);
    m.GetBuildFragmentReward(INT_MAX);
    m.GetBuildFragmentReward(INT_MAX);
    EXPECT_EQ(Store::GetInt("Diamonds", 0), INT_MAX);
    EXPECT_EQ(Store::GetInt("Fragment", 0), INT_MAX);
    EXPECT_EQ(Store::GetInt("ArchitectureFragment", 0), INT_MAX);
}

TEST_F(HubPopUpTest, TheDiamondsOfTheOverlayFlyOneByOneIntoTheCounter) {
    // The first hub brings the player record to life, so that the flag can be set on it. The hub
    // built next finds the flag and opens with the overlay.
    Hub();
    Data().isReward = true;
    MainManager& m = Hub();
    // At least two icons are needed for the first and the last to be different ones.
    ASSERT_GE(m.dis.size(), 2u);
    const Vec3 target = m.disImg->transform()->position();
    // Positions are copied before the flight, because the icons themselves move.
    const Vec3 first = m.dis[0]->transform()->position();
    EXPECT_TRUE(m.panel->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(m.panel->transform()->localScale().x, 1, 1e-5f);
    // One icon leaves every 0.1 s, each taking 0.3 s; the overlay goes 0.1 s after the last leaves.
    Seconds(0.3);
    EXPECT_NEAR(glm::distance(m.dis[0]->transform()->position(), target), 0, 1.f) << "the first has arrived";
    EXPECT_GT(glm::distance(m.dis.back()->transform()->position(), target), 10.f) << "the last has not left";
    const double last = 0.1 * static_cast<double>(m.dis.size());
    // The first icon leaves after the 0.5 s opening, so with n icons the overlay goes 0.1 * n s
    // later. Of that, 0.3 s has passed: 10 icons leave 0.7 s, and this wait stops one frame short
    // of it. The two frames that follow cross the end.
    Seconds(last - 0.3 - 1 / 60.0);
    EXPECT_TRUE(m.panel->activeSelf());
    Seconds(2 / 60.0);
    EXPECT_FALSE(m.panel->activeSelf());
    EXPECT_EQ(PlaysOf("Sound/coin"), 1 + m.dis.size()) << "one on arrival, one per icon";
    EXPECT_NE(first, target);
}

TEST_F(HubPopUpTest, TheBarracksListsFollowTheStoredHeroesAndBuildings) {
    // Three hero states are covered: entry 1 is up, entry 4 is down and entry 0 has nothing
    // stored.
    Store::SetString("1", "up");
    Store::SetString("4", "down");
    Store::SetString("majiu", "true");
    MainManager& m = Hub();
    Transform* heroes = m.heroSr->content->transform();
    m.BarracksBtn();
    // Only a hero stored as up joins the deployed list; one that is down is left out.
    EXPECT_EQ(Data().heroNum, (std::vector<int32_t>{1}));
    for (int i : {0, 1, 4}) {
        SCOPED_TRACE(i);
        Transform* entry = heroes->GetChild(static_cast<size_t>(i));
        // The unlock part covers a hero with no stored state. Up and down both remove it, and only
        // up also shows the selected mark.
        EXPECT_EQ(entry->Find("unlock")->gameObject()->activeSelf(), i == 0);
        EXPECT_EQ(entry->Find("Selected")->gameObject()->activeSelf(), i == 1);
    }
    Transform* buildings = m.buildSr->content->transform();
    EXPECT_FALSE(buildings->Find("majiu/unlock")->gameObject()->activeSelf());
    EXPECT_TRUE(buildings->Find("chengbao/unlock")->gameObject()->activeSelf());

    // The tabs: one shown at a time; the building tab sizes its name pictures to their pictures.
    m.Architecture();
    EXPECT_TRUE(m.architecture->activeSelf());
    EXPECT_FALSE(m.hero->activeSelf());
    const Image* name = m.buildNames[0].get();
    // The size is the sprite's own width and height, so the names are not stretched.
    EXPECT_EQ(name->GetComponent<RectTransform>()->sizeDelta(),
              Vec2(static_cast<float>(name->sprite->width), static_cast<float>(name->sprite->height)));
    // The store changes after the barracks were opened. Returning to the hero tab redraws the
    // marks from the store but does not rebuild the deployed list, which therefore stays at 1.
    Store::SetString("4", "up");
    m.Hero();
    EXPECT_TRUE(m.hero->activeSelf());
    EXPECT_TRUE(heroes->GetChild(4)->Find("Selected")->gameObject()->activeSelf());
    EXPECT_EQ(Data().heroNum, (std::vector<int32_t>{1})) << "the tab leaves the deployed list alone";
}

TEST_F(HubPopUpTest, TheHubsTogglesStoreAndApplyAtOnce) {
    // Stored before the hub is built, as the hub applies the setting while it starts.
    Store::SetInt("Music", 0);
    // The haptics switch is global, so the test gives it a known start.
    Haptics::enabled(true);
    MainManager& m = Hub();
    AudioManager* audio = AudioManager::_instance.get();
    EXPECT_EQ(audio->MusicPlayer->volume(), 0) << "a stored off silences the menu theme";
    // The pair of pictures shows the state through alpha alone: 0 hides one and 1 shows the other.
    EXPECT_EQ(m.musicOn->GetComponent<Image>()->color.a, 0);
    EXPECT_EQ(m.musicOff->GetComponent<Image>()->color.a, 1);
    EXPECT_FALSE(Store::HasKey("Sound")) << "nothing written until a toggle is used";
    // A click flips the present state, whichever picture it lands on: music was off, so the on
    // button turns it on, while vibration was on, so its on button turns it off.
    m.musicOn->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("Music", -1), 1);
    EXPECT_EQ(audio->MusicPlayer->volume(), 1);
    EXPECT_EQ(m.musicOn->GetComponent<Image>()->color.a, 1);
    m.vibrationOn->onClick.Invoke();
    EXPECT_FALSE(Haptics::enabled());
    m.vibrationOff->onClick.Invoke();
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_EQ(Store::GetInt("Vibration", -1), 1);
    m.soundOn->onClick.Invoke();
    EXPECT_EQ(audio->SoundPlayer->volume(), 0);
    // One click sound for each of the four toggles, the one that silences the sound player
    // included.
    EXPECT_EQ(PlaysOf("Sound/clickMenu"), 4u);
}

TEST_F(HubPopUpTest, OnAFirstStartTheLanguageSwitchShowsTheDevicesLanguageAndWritesNothing) {
    Store::DeleteKey("Language");
    // The tag must be set before the hub is built. Its region and encoding do not keep the
    // language from being recognised as Arabic.
    Locale::SetSystemTag("ar_EG.UTF-8");
    MainManager& m = Hub();
    EXPECT_EQ(Localization::Current(), Language::AR);
    EXPECT_TRUE(m.languageSwitch->arShow->activeSelf());
    EXPECT_FALSE(m.languageSwitch->cnShow->activeSelf());
    EXPECT_EQ(m.languageSwitch->language->sprite, m.languageSwitch->arImg);
    // A second of frames gives a delayed write the chance to show up.
    Seconds(1);
    EXPECT_FALSE(Store::HasKey("Language"));
    Locale::SetSystemTag("");
}

}  // namespace
}  // namespace qv

#include "progress/on_hook_income.h"

namespace qv {
namespace {

// The pot is cut to whole diamonds before it is multiplied: 7.9 pays 7, and three times pays 21,
// not the 23 that 7.9 * 3 would give. The tripled collection is called directly, since its button
// stays disabled without an advertisement.
TEST_F(HubPopUpTest, IdleIncomeIsCollectedInWholeDiamondsOnceOrThreeTimes) {
    struct Case {
        float pot;
        void (MainManager::*collect)();
        int32_t paid;
        const char* shown;
    };
    const Case cases[] = {
        {7.9f, &MainManager::GetIncome, 7, "7"},
        {7.9f, &MainManager::ThreeGetIncomeAd, 21, "7"},
        {0.5f, nullptr, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        Store::DeleteAll();
        Store::SetInt("Language", 0);
        Store::SetInt("Diamonds", 10);
        Store::SetFloat("OnlineRevenue", c.pot);
        MainManager& m = Hub();
        OnHookIncome* pot = OnHookIncome::_onHookIncome.get();
        ASSERT_TRUE(pot);
        m.Income();
        EXPECT_EQ(m.t->text, c.shown);
        // Collecting needs at least one whole diamond, so a pot of 0.5 shows 0 and leaves the
        // button disabled.
        EXPECT_EQ(m.get->interactable, c.pot >= 1);
        EXPECT_FALSE(m.threeGet->interactable) << "no advertisement is ready";
        // A null collect must not be called. This row stays last because it also skips the
        // clean-up below that gives the following case a fresh pot.
        if (!c.collect) continue;
        (m.*c.collect)();
        EXPECT_EQ(Store::GetInt("Diamonds", 0), 10 + c.paid);
        EXPECT_EQ(Store::GetInt("OfflineRevenue", 0), c.paid);
        // Unlike the reward panels, whose counter waits for the close, income updates the counter
        // within the call.
        EXPECT_EQ(m.diamondText->text, std::to_string(10 + c.paid)) << "the counter follows at once";
        // The whole pot is emptied, in memory and in the store, so the fraction of 0.9 is not
        // carried over.
        EXPECT_EQ(pot->num, 0);
        EXPECT_EQ(pot->timer, 0);
        EXPECT_EQ(Store::GetFloat("OnlineRevenue", -1), 0);
        EXPECT_EQ(m.t->text, "0");
        EXPECT_FALSE(m.get->interactable);
        EXPECT_FALSE(m.threeGet->interactable);
        EXPECT_TRUE(m.panel->activeSelf()) << "the diamonds fly into the counter";
        EXPECT_TRUE(m.income->activeInHierarchy()) << "the pop-up stays open";
        Destroy(pot->gameObject());  // a fresh pot for the next case
        Frames(1);
    }
}

}  // namespace
}  // namespace qv
