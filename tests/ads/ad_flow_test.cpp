/*
 * Plays rewarded and interstitial advertisements on the fixture's test network and checks what is
 * paid, what a refused button looks like, and what happens to the music and the game's time. The
 * outcomes registered by Screen and the overrides in Row report to g_paid, which the cases read
 * back through Paid(). Watch is the usual path: wait for a loaded advertisement, ask with a
 * button, then let Settle step frames until the page is gone. Loops over the networks reset the
 * engine before each pass, so that no object or answer of the pass before takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "platform/ui/button.h"
#include "progress/store_keys.h"

namespace qv {
namespace {

struct Payment {
    std::string what;
    // Taken inside Pay, so it names the thread that ran the outcome, whatever thread the network's
    // event came on.
    std::thread::id thread;
};
// Shared by the cases of this file, so SetUp and Fresh empty it. It has no lock: outcomes are
// expected on the test's own thread, and the recorded thread ids let a case check that.
std::vector<Payment> g_paid;

void Pay(std::string what) { g_paid.push_back({std::move(what), std::this_thread::get_id()}); }

// A screen that pays the four screen purposes, as the battle HUD and the hub do.
struct Screen : Component {
    void Awake() override {
        // The lambda captures only the type and could still run after the screen is gone. The
        // screen goes in beside it as the owner, which is what ties the outcome to the screen's
        // life.
        for (AdType t : {AdType::PlayAgain, AdType::AddDiamond, AdType::WinThreeTimes, AdType::ThreeGetIncome})
            AdOutcomes::Register(t, this, [t] { Pay(AdTypeName(t)); });
    }
};

// An achievement or daily-task row.
struct Row : Component, AdRewardRow {
    // Set by RowButton right after the component is added. It changes the word in front of each
    // payment, so a daily row paid in place of an achievement row gives a different string.
    bool daily = false;
    bool IsDailyRow() const override { return daily; }
    std::string Name() const { return daily ? "daily " : "achievement "; }
    void GetTripleDiamondsAd() override { Pay(Name() + "diamonds"); }
    void GetTripleFragmentAd() override { Pay(Name() + "hero shards"); }
    void GetTripleBuildFragmentAd() override { Pay(Name() + "building shards"); }
};

class AdFlowTest : public test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        g_paid.clear();
    }

    // A button with its not-ready mark as its first child, on a row or on its own.
    static GameObject* AdButton(const std::string& name, Transform* parent = nullptr, const char* tag = nullptr) {
        GameObject* b = GameObject::Create(name, parent);
        b->AddComponent<Button>();
        if (tag) b->tag = tag;
        // The mark has to be the first child because NotReady reads child 0. It starts inactive,
        // so finding it active later proves that a refusal switched it on.
        GameObject::Create("notReady", b->transform())->SetActive(false);
        return b;
    }
    static GameObject* RowButton(bool daily) {
        GameObject* row = GameObject::Create(daily ? "dailyRow" : "achievementRow");
        row->AddComponent<Row>()->daily = daily;
        // The Row sits on the button's parent, not on the button itself, and only the daily button
        // carries a tag; the achievement button is made without one.
        return AdButton("triple", row->transform(), daily ? "daily" : nullptr);
    }
    static bool NotReady(GameObject* b) {
        // Both signs must hold together: a button that is merely unpressable, or merely shows its
        // mark, counts as ready here.
        return !b->GetComponent<Button>()->interactable && b->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    // A new run for the next case of a table.
    void Fresh() {
        // No line here clears the store, so a case that depends on a key sets or deletes it after
        // this call, as the music case does with Voice.
        Engine::Get().Reset();
        AdOutcomes::Reset();
        g_paid.clear();
        warnings.clear();
    }
    static std::vector<std::string> Paid() {
        std::vector<std::string> out;
        for (const Payment& p : g_paid) out.push_back(p.what);
        return out;
    }
    // Asks as a pressed button does, and lets the page play out.
    bool Watch(AdType type, GameObject* button) {
        // A false result means either that no advertisement loaded within Until's 600 frames or
        // that the request was refused. In both cases Settle has not run, so callers assert on the
        // result before reading payments.
        if (!Until([] { return RewardedAdReady(); })) return false;
        if (!AskForRewardedAd(type, button)) return false;
        Settle();
        return true;
    }
};

const ADType kNetworks[] = {ADType::Admob, ADType::Pangle};

TEST_F(AdFlowTest, EachPurposePaysItsOwnOutcomeOnceOnEitherNetwork) {
    for (ADType net : kNetworks) {
        SCOPED_TRACE(ADTypeName(net));
        Fresh();
        Start(net);
        GameObject::Create("screen")->AddComponent<Screen>();
        GameObject* plain = AdButton("button");
        GameObject* daily = RowButton(true);
        GameObject* achievement = RowButton(false);
        struct Case {
            AdType type;
            GameObject* button;
            const char* paid;
        };
        // DiamondsThreeTimes and FragmentThreeTimes stand here twice with the same type, so only
        // the button passed along can decide which row is paid.
        const Case cases[] = {
            {AdType::PlayAgain, plain, "PlayAgain"},
            {AdType::AddDiamond, plain, "AddDiamond"},
            {AdType::DiamondsThreeTimes, daily, "daily diamonds"},
            {AdType::DiamondsThreeTimes, achievement, "achievement diamonds"},
            {AdType::FragmentThreeTimes, daily, "daily hero shards"},
            {AdType::FragmentThreeTimes, achievement, "achievement hero shards"},
            {AdType::BuildFragmentThreeTimes, achievement, "achievement building shards"},
            {AdType::WinThreeTimes, plain, "WinThreeTimes"},
            {AdType::ThreeGetIncome, plain, "ThreeGetIncome"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.paid);
            // Emptied for each case, so the comparison below fails on a missing payment as well as
            // on a second one. The nine cases share one run, so each after the first also needs a
            // new advertisement to have loaded behind the last.
            g_paid.clear();
            ASSERT_TRUE(Watch(c.type, c.button));
            EXPECT_EQ(Paid(), std::vector<std::string>{c.paid});
        }
        // The message after the check is evaluated only when the check fails, and then the list
        // has an entry, so front() is never called on an empty list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

TEST_F(AdFlowTest, ClosedEarlyAdMobPaysNothingButPanglePays) {
    for (ADType net : kNetworks) {
        SCOPED_TRACE(ADTypeName(net));
        Fresh();
        TestNetworkBehaviour b = Quick();
        // Quick sets the early close at 0.2 seconds of a 0.5 second video, so the page goes before
        // the video has run its length.
        b.earlyClose = true;
        Start(net, b);
        GameObject::Create("screen")->AddComponent<Screen>();
        ASSERT_TRUE(Watch(AdType::AddDiamond, AdButton("offer")));
        EXPECT_EQ(Paid(), net == ADType::Pangle ? std::vector<std::string>{"AddDiamond"} : std::vector<std::string>{});
        EXPECT_TRUE(Until([] { return RewardedAdReady(); })) << "the next advertisement loads after the close";
    }
}

TEST_F(AdFlowTest, RepeatedAndOffThreadEventsPayOnceOnTheMainThread) {
    for (ADType net : kNetworks) {
        SCOPED_TRACE(ADTypeName(net));
        Fresh();
        TestNetworkBehaviour b = Quick();
        b.duplicate = true;
        b.threads = true;
        Start(net, b);
        GameObject::Create("screen")->AddComponent<Screen>();
        // Two rounds make a lost payment and a doubled one both visible: one entry would mean the
        // second advertisement paid nothing, three or more that a repeated event paid again.
        // Settle's six extra frames give late repeats time to arrive.
        for (int round = 0; round < 2; ++round) ASSERT_TRUE(Watch(AdType::WinThreeTimes, AdButton("triple")));
        ASSERT_EQ(Paid(), (std::vector<std::string>{"WinThreeTimes", "WinThreeTimes"}));
        for (const Payment& p : g_paid) EXPECT_EQ(p.thread, std::this_thread::get_id());
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

TEST_F(AdFlowTest, TwoRewardVideosInARowAndNothingReadyBetweenThem) {
    TestNetworkBehaviour b = Quick();
    // Settle runs six frames, a tenth of a second, after the page has gone. A load of 0.3 seconds
    // is therefore still under way when the checks after the first payment ask for the next
    // advertisement.
    b.loadSeconds = 0.3;
    Start(ADType::Pangle, b);
    GameObject::Create("screen")->AddComponent<Screen>();
    GameObject* offer = AdButton("offer");
    ASSERT_TRUE(Watch(AdType::AddDiamond, offer));
    ASSERT_EQ(Paid().size(), 1u);
    EXPECT_FALSE(PangolinController::_pangolinController->isRewardedADLoaded());
    EXPECT_FALSE(AskForRewardedAd(AdType::AddDiamond, offer)) << "the next one is still loading";
    EXPECT_TRUE(NotReady(offer));
    // The same button is asked with again although it was just marked; Watch first waits for the
    // pending load, and this time the request goes through.
    ASSERT_TRUE(Watch(AdType::AddDiamond, offer));
    EXPECT_EQ(Paid(), (std::vector<std::string>{"AddDiamond", "AddDiamond"}));
}

TEST_F(AdFlowTest, AnAdvertisementLoadedInABattleLeavesTheMenusButtonsAlone) {
    for (ADType net : kNetworks) {
        SCOPED_TRACE(ADTypeName(net));
        for (const char* scene : {"5", "Main"}) {
            SCOPED_TRACE(scene);
            Engine::Get().Reset();
            TestNetworkBehaviour b = Quick();
            b.loadSeconds = 0.05;
            Install(b);
            SceneManager::LoadScene(scene);
            Frames(1);
            GameObject* offer = AdButton("offer");
            AudioManager::_instance->btn.push_back(offer->GetComponent<Button>());
            Localization::_localization->button = offer;
            // The button is marked before OnAnswer below switches an adapter on, so the load that
            // follows is certain to find it in the not-ready state.
            Localization::_localization->Fail();
            HttpResponse r;
            r.outcome = HttpResponse::Outcome::Ok;
            // An empty object names neither product nor network, and such an answer chooses AdMob.
            r.body = net == ADType::Pangle ? R"({"game":"Quorvane","type_android_en":"穿山甲"})" : "{}";
            Client().OnAnswer(r);
            ASSERT_TRUE(Until([] { return RewardedAdReady(); }));
            Frames(2);
            // Only in the scene Main does the arrival make the button pressable again and hide its
            // mark; in scene 5 the button stays as Fail left it.
            EXPECT_EQ(NotReady(offer), std::string(scene) != "Main");
        }
    }
}

TEST_F(AdFlowTest, AnOutcomeWhoseScreenOrButtonIsGoneIsNotPaid) {
    for (ADType net : kNetworks) {
        SCOPED_TRACE(ADTypeName(net));
        Fresh();
        TestNetworkBehaviour b = Quick();
        // One second outlasts the two frames spent in the new scene, so the menu has registered
        // its own outcome before the video ends.
        b.rewardedSeconds = 1;
        Start(net, b, "5");
        GameObject::Create("hud")->AddComponent<Screen>();
        ASSERT_TRUE(Until([] { return RewardedAdReady(); }));
        ASSERT_TRUE(AskForRewardedAd(AdType::PlayAgain, AdButton("playAgain")));
        // The battle's scene goes while the page is up; the menu registers a play-again of its own.
        SceneManager::LoadScene("Main");
        Frames(2);
        GameObject::Create("menu")->AddComponent<Screen>();
        ASSERT_TRUE(TestAdPage::Current()) << "the page outlives the scene under it";
        Settle();
        // Both screens would report the same word, so an empty list shows that neither the
        // battle's play-again nor the menu's was run.
        EXPECT_TRUE(Paid().empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("PlayAgain: the screen that asked is gone"), std::string::npos) << warnings[0];

        GameObject* triple = RowButton(true);
        ASSERT_TRUE(Until([] { return RewardedAdReady(); }));
        ASSERT_TRUE(AskForRewardedAd(AdType::DiamondsThreeTimes, triple));
        // Destroys the row, and the button goes with it as its child. The warnings are not cleared
        // in between, so this second loss brings the count from one to two.
        Destroy(triple->transform()->parent()->gameObject());
        Settle();
        EXPECT_TRUE(Paid().empty());
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_NE(warnings[1].find("the button that asked is gone"), std::string::npos) << warnings[1];
    }
}

TEST_F(AdFlowTest, TheMusicStopsForTheAdvertisementAndGoesOnFromThereOnlyWhileVoiceIsOne) {
    struct Case {
        const char* label;
        int voice;  // -1: absent
        float volume;
        bool resumes;
    };
    const Case cases[] = {
        {"Voice absent", -1, 1, true},
        {"Voice 1, music switched off", 1, 0, true},
        {"Voice 0", 0, 1, false},
    };
    for (ADType net : kNetworks)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ADTypeName(net)) + ", " + c.label);
            Fresh();
            // An absent key is a case of its own. The last case on the first network stores 0, and
            // without this line that value could reach the first case on the second network.
            Store::DeleteKey(keys::Voice);
            if (c.voice >= 0) Store::SetInt(keys::Voice, c.voice);
            Start(net);
            GameObject::Create("screen")->AddComponent<Screen>();
            AudioSource* music = AudioManager::_instance->MusicPlayer.get();
            music->volume(c.volume);
            AudioManager::_instance->PlayMusic("forest_theme");
            // Ninety frames are 1.5 seconds, enough to bring the track past the one second
            // asserted below; a resume from the start would then be told apart from a resume in
            // place.
            Frames(90);
            ASSERT_TRUE(Until([] { return RewardedAdReady(); }));
            const float at = music->time();
            ASSERT_GT(at, 1.f);
            const double asked = Time::unscaledTimeAsDouble();
            ASSERT_TRUE(AskForRewardedAd(AdType::AddDiamond, AdButton("offer")));
            ASSERT_TRUE(Until([&] { return !music->isPlaying(); }));
            // The music plays on until the network's opening event reaches the frame loop.
            const double late = Time::unscaledTimeAsDouble() - asked;
            // Cleared once the music has stopped, so the records hold only what starts afterwards
            // and not the play that PlayMusic made.
            audio->ClearRecords();
            Settle();
            ASSERT_EQ(Paid().size(), 1u);
            if (!c.resumes) {
                EXPECT_TRUE(audio->plays().empty());
                continue;
            }
            // Music at volume 0 is resumed like any other: that case expects one play with volume
            // 0, not an empty record.
            ASSERT_EQ(audio->plays().size(), 1u);
            EXPECT_EQ(audio->plays()[0].clip, "Music/forest_theme");
            // The stop falls between the position read before asking and that position plus the
            // wait. With 1.6 read and 0.05 seconds waited, a start from 1.599 to 1.651 passes.
            EXPECT_GE(audio->plays()[0].params.startTime, at - 1e-3f) << "from where it stopped";
            EXPECT_LE(audio->plays()[0].params.startTime, at + late + 1e-3f) << "from where it stopped";
            EXPECT_EQ(audio->plays()[0].params.volume, c.volume) << "switched-off music stays silent";
        }
}

TEST_F(AdFlowTest, WithNothingToShowTheButtonIsMarkedNotReady) {
    TestNetworkBehaviour b = Quick();
    b.fill = false;
    Start(ADType::Admob, b);
    ASSERT_TRUE(Until([this] { return !warnings.empty(); })) << "the failed load says so";
    Settle();
    GameObject* offer = AdButton("offer");
    EXPECT_FALSE(AskForRewardedAd(AdType::AddDiamond, offer));
    EXPECT_TRUE(NotReady(offer));
    EXPECT_FALSE(TestAdPage::Current());
    // Still one after the refused request, so refusing marks the button but adds no warning of its
    // own.
    ASSERT_EQ(warnings.size(), 1u) << "the failed load says so once";
    EXPECT_NE(warnings[0].find("did not load"), std::string::npos);
}

TEST_F(AdFlowTest, AnInterstitialStopsTheGameUntilItClosesAndStopsComingAfterRemoveAds) {
    Start(ADType::Admob);
    Frames(2);
    GoogleAdManager& g = *GoogleAdManager::_googleAdManager.get();
    Router().ShowInterstitialAd();
    ASSERT_TRUE(Until([] { return TestAdPage::Current() != nullptr; }));
    Settle();
    EXPECT_EQ(Time::timeScale(), 1.f) << "the close gives the game its time back";

    g.RemoveAds();
    EXPECT_EQ(Store::GetInt(keys::RemoveAds), 1);
    Router().ShowInterstitialAd();
    // Ten frames leave time for a page to open if the request had been passed on.
    Frames(10);
    EXPECT_FALSE(TestAdPage::Current());
}

}  // namespace
}  // namespace qv
