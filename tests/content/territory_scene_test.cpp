// The home territory as the player meets it: models and placeholders by what is unlocked, the pages'
// labels in three languages, upgrades paid in shards with their decorations, the top level, focus and
// return by taps, the locked notice, and the ways back to the hub.
#include "content/territory_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/judge_server_connect.h"
#include "language/localized_text.h"
#include "platform/ads/ad_sdks.h"
#include "platform/core/random.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/resources.h"
#include "platform/core/screen.h"
#include "platform/device/locale.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/data_manager.h"
#include "progress/territory.h"
#include "shell/camera_movement.h"
#include "shell/game_camera.h"
#include "shell/upgrade_territory.h"
#include "support/silent_audio.h"
#include "support/store_fixture.h"

namespace qv::content {
namespace {

using territory::Kind;

// Puts the territory up as scene 38, in English and without sound, and gives the tests short ways
// to its parts. The helpers go through the UpgradeTerritory singleton at every call, so they need
// Enter first and still find the right objects after a second Enter.
class TerritorySceneTest : public test::StoreTest {
protected:
    std::shared_ptr<NullAudioBackend> audio;

    void SetUp() override {
        StoreTest::SetUp();
        // Taps are given in pixels worked out from the camera, so the screen needs a fixed size.
        Screen::SetSize(1920, 1080);
        // The labels are compared word for word, so the language must not depend on the machine
        // the tests run on.
        Locale::SetSystemTag("en_US.UTF-8");
        LocalizedText::SetCurrentLanguage("English");
        audio = test::SilentAudio(1);
        // The hub has no builder here: the tests only need a scene of that name to arrive in.
        SceneManager::SetScene(1, "Main");
        SceneManager::SetScene(38, "Territory", BuildTerritoryScene);
    }
    void TearDown() override {
        StoreTest::TearDown();
        // Sound backend, resources and system language are shared by the whole process, so they
        // are put back for whatever test runs next.
        AudioBackend::Set(nullptr);
        Resources::Clear();
        Locale::SetSystemTag("");
    }

    static void UnlockAll() {
        // The stored word misleads: a kind is locked while its key has no value, and "lock"
        // unlocks it as well as "buildForest" does.
        for (const auto& k : territory::Kinds()) Store::SetString(k.unlockKey, "lock");
    }
    // Into the territory; after this its set-up and the models' first frames have run.
    void Enter() {
        ASSERT_TRUE(SceneManager::LoadScene(38));
        Frames(2);
    }
    static UpgradeTerritory& U() { return *UpgradeTerritory::_upgradeTerritory.get(); }
    // Models and placeholders are both indexed by the number of the Kind, so the order of the
    // enumeration and of the two arrays must agree.
    static GameObject* Model(Kind k) { return U().build[static_cast<size_t>(k)].get(); }
    static GameObject* Placeholder(Kind k) { return U().unclockBuild[static_cast<size_t>(k)].get(); }
    static GameObject* Page(Kind k) { return Model(k)->GetComponent<CameraMovement>()->page.get(); }
    static GameObject* UpgradeButton(Kind k) {
        // Under btn the order of the children matters: 0 is the button itself, 1 the label with
        // the cost.
        return Model(k)->GetComponent<CameraMovement>()->btn->transform()->GetChild(0)->gameObject();
    }
    static Text* CostLabel(Kind k) {
        return Model(k)->GetComponent<CameraMovement>()->btn->transform()->GetChild(1)->gameObject()->GetComponent<Text>();
    }
    // Gives the indices in rising order, so a result can be compared with a plain list. It asks
    // for the child's own flag, so a hidden model still reports which of its children are switched
    // on.
    static std::vector<int> ShownChildren(const GameObject* model) {
        std::vector<int> shown;
        const Transform* t = model->transform();
        for (size_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The pixel holds only for the camera as it stands now; once the map has moved, it must be
    // asked for again. The point aimed at is 3 units above the object's origin.
    static Vec2 OnScreen(const GameObject* go) {
        return Vec2(U()._camera->WorldToScreenPoint(go->transform()->position() + Vec3(0, 3, 0)));
    }
    static void TapAt(Vec2 p) {
        // Press and release get a frame each, so that both are seen, and share one spot, so that
        // it doesn't count as a drag.
        InputFeed::MouseDown(0, p);
        Frames(1);
        InputFeed::MouseUp(0, p);
        Frames(1);
    }
    // A press of an interface button: it becomes the selected object and clicks, as it does when it
    // takes the pointer (a button that is off ignores it).
    static void Press(GameObject* element) {
        EventSystem::SetSelectedGameObject(element);
        auto* b = element->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << element->name;
        // The click is raised directly and not through the pointer, so the test for a button that
        // is off has to be made here.
        if (b->interactable) b->onClick.Invoke();
        Frames(1);
    }
    // Works from the overview only: while one model is in focus the others are hidden, so a test
    // presses back before it focuses another kind.
    void Focus(Kind k) {
        TapAt(OnScreen(Model(k)));
        ASSERT_TRUE(Page(k)->activeSelf()) << territory::Info(k).key;
    }
};

TEST_F(TerritorySceneTest, AFreshTerritoryShowsLevelOneAndTheFirstDecorationOfEveryKind) {
    UnlockAll();
    Enter();
    const std::pair<Kind, int> childCounts[] = {
        {Kind::Barracks, 35}, {Kind::Blacksmith, 41}, {Kind::Castle, 37}, {Kind::Stable, 34}, {Kind::Tower, 39}};
    for (auto [kind, count] : childCounts) {
        SCOPED_TRACE(territory::Info(kind).key);
        const GameObject* m = Model(kind);
        ASSERT_EQ(static_cast<int>(m->transform()->childCount()), count);
        // One child for the building, one for each level from 0 to the top, and the marker: the
        // stable's top level is 31, which gives 34.
        EXPECT_EQ(count, territory::TopLevel(kind) + 3);
        EXPECT_TRUE(m->activeSelf());
        EXPECT_FALSE(Placeholder(kind)->activeSelf());
        EXPECT_EQ(ShownChildren(m), (std::vector<int>{0, 1, count - 1}));  // the marker last
    }
    // The label counts from 1 and the store from 0, so nothing stored reads as level 1.
    EXPECT_EQ(U().castleText->text, "LEVEL 1");
    EXPECT_EQ(U().towerText->text, "LEVEL 1");
    // The bonus is twice the stored level, here 0.
    EXPECT_EQ(U().barracksDescription->text, "Initial soldiers after upgrade+0");
    EXPECT_EQ(U().fragmentsText->text, "0");
    EXPECT_FALSE(U().fragments->activeSelf());
}

TEST_F(TerritorySceneTest, AKindWithAnyUnlockValueShowsItsModelAndALockedOneItsPlaceholder) {
    // These keys belong to the castle, the stable and the blacksmith, each with a different value,
    // to show that the value plays no part. The keys of the barracks and the tower stay unset.
    Store::SetString("chengbao", "buildForest");
    Store::SetString("majiu", "buildSnow");
    Store::SetString("tiejiangpu", "lock");
    Enter();
    for (Kind k : {Kind::Castle, Kind::Stable, Kind::Blacksmith}) {
        EXPECT_TRUE(Model(k)->activeSelf()) << territory::Info(k).key;
        EXPECT_FALSE(Placeholder(k)->activeSelf()) << territory::Info(k).key;
    }
    for (Kind k : {Kind::Barracks, Kind::Tower}) {
        EXPECT_FALSE(Model(k)->activeSelf()) << territory::Info(k).key;
        EXPECT_TRUE(Placeholder(k)->activeSelf()) << territory::Info(k).key;
    }
}

TEST_F(TerritorySceneTest, UpgradingTheBarracksFromSixToSevenGivesItsBuildingItsSecondLook) {
    UnlockAll();
    Store::SetInt("barracks", 6);
    Store::SetInt("ArchitectureFragment", 120);
    Enter();
    // Stored level 6 shows the building, child 0, then the decorations 1 to 7, and the marker at
    // 34.
    EXPECT_EQ(ShownChildren(Model(Kind::Barracks)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 34}));
    Focus(Kind::Barracks);
    Press(UpgradeButton(Kind::Barracks));
    EXPECT_EQ(Store::GetInt("barracks"), 7);
    // One level costs 50: 120 - 50 = 70, which still pays for another, so the button stays on
    // below.
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 70);
    EXPECT_EQ(U().fragmentsText->text, "70");
    EXPECT_EQ(U().barracksText->text, "LEVEL 8");
    // Twice the new stored level 7, while the label one line up shows 7 + 1.
    EXPECT_EQ(U().barracksDescription->text, "Initial soldiers after upgrade+14");
    // Child 8 is the building's next look; it replaces child 0. The marker stays hidden while focused.
    EXPECT_EQ(ShownChildren(Model(Kind::Barracks)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(UpgradeButton(Kind::Barracks)->GetComponent<Button>()->interactable);
    EXPECT_EQ(U().btn.get(), UpgradeButton(Kind::Barracks));
}

TEST_F(TerritorySceneTest, ExactlyFiftyShardsBuyOneLevelAndThenTheButtonTurnsOff) {
    UnlockAll();
    // Exactly the price, to pin down the limit: 50 must be enough, and the 0 left over must not
    // be.
    Store::SetInt("ArchitectureFragment", 50);
    Enter();
    Focus(Kind::Castle);
    EXPECT_TRUE(UpgradeButton(Kind::Castle)->GetComponent<Button>()->interactable);
    EXPECT_EQ(CostLabel(Kind::Castle)->color, Color::White());
    Press(UpgradeButton(Kind::Castle));
    EXPECT_EQ(Store::GetInt("castle"), 1);
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 0);
    EXPECT_FALSE(UpgradeButton(Kind::Castle)->GetComponent<Button>()->interactable);
    EXPECT_EQ(CostLabel(Kind::Castle)->color, Color::Hex(0xff3b30));
    // The button is off now, so this press does nothing: no level is given away and the shards
    // don't drop below zero.
    Press(UpgradeButton(Kind::Castle));
    EXPECT_EQ(Store::GetInt("castle"), 1);
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 0);
}

TEST_F(TerritorySceneTest, TheLabelsAfterAnUpgradeAreInTheCurrentLanguage) {
    const struct {
        int stored;  // the stored language choice
        const char* level;
        const char* bonus;
    } cases[] = {{1, "等级 2", "升级后的初始士兵+2"},
                 {0, "LEVEL 2", "Initial soldiers after upgrade+2"},
                 {2, "مستوى 2", "الجنود الأوليون بعد الترقية+2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Emptying the store takes the level back to 0 and the unlock values with it, hence
        // UnlockAll again. If the level stayed, the second case would read level 3 in place of 2.
        Engine::Get().Reset();
        Store::DeleteAll();
        UnlockAll();
        // Stored before Enter, so that the scene comes up in this language and not in the English
        // of the set-up.
        Store::SetInt("Language", c.stored);
        Store::SetInt("ArchitectureFragment", 100);
        Enter();
        Focus(Kind::Stable);
        Press(UpgradeButton(Kind::Stable));
        EXPECT_EQ(U().stableText->text, c.level);
        EXPECT_EQ(U().stableDescription->text, c.bonus);
    }
}

TEST_F(TerritorySceneTest, TheTopLevelTakesTheButtonAwayAndADamagedLevelStopsThere) {
    UnlockAll();
    // One below the stable's top of 31, so a single upgrade reaches it.
    Store::SetInt("stable", 30);
    Store::SetInt("ArchitectureFragment", 500);
    Store::SetInt("tower", 9000);
    Enter();
    auto* focus = Model(Kind::Stable)->GetComponent<CameraMovement>();
    Focus(Kind::Stable);
    EXPECT_FALSE(focus->highest->activeSelf());
    Press(UpgradeButton(Kind::Stable));
    EXPECT_EQ(Store::GetInt("stable"), 31);
    // The notice of the top level and the group with button and cost change places: just one of
    // the two is shown.
    EXPECT_TRUE(focus->highest->activeSelf());
    EXPECT_FALSE(focus->btn->activeSelf());
    EXPECT_EQ(U().stableText->text, "LEVEL 32");

    // The tower's stored level is beyond its model: it shows its top and offers nothing to buy.
    Press(focus->page->transform()->Find("back")->gameObject());
    // 9000 is taken as the tower's top of 36, whose decoration is child 37; the label, counting
    // from 1, reads 37 too.
    EXPECT_TRUE(Model(Kind::Tower)->transform()->GetChild(37)->gameObject()->activeSelf());
    EXPECT_EQ(U().towerText->text, "LEVEL 37");
    auto* tower = Model(Kind::Tower)->GetComponent<CameraMovement>();
    Focus(Kind::Tower);
    EXPECT_TRUE(tower->highest->activeSelf());
    EXPECT_FALSE(tower->btn->activeSelf());
    // 500 - 50: the stable's one upgrade was paid, and the tower took nothing.
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 450);
}

TEST_F(TerritorySceneTest, ATapFocusesTheModelAndTheBackButtonReturnsToTheOverview) {
    Store::SetString("chengbao", "lock");
    Store::SetString("majiu", "lock");
    Enter();
    Camera* cam = U()._camera.get();
    const float overviewSize = GameCamera::_gameCamera->orthographicSize;
    GameObject* castle = Model(Kind::Castle);
    const GameObject* marker = castle->transform()->GetChild(castle->transform()->childCount() - 1)->gameObject();

    // A drag that starts on the model moves the map; it is no tap.
    const Vec2 at = OnScreen(castle);
    InputFeed::MouseDown(0, at);
    Frames(1);
    // The pointer moves 200 pixels between press and release, each step in a frame of its own, so
    // the movement is seen before the release.
    InputFeed::MouseMove(at + Vec2(200, 0));
    Frames(1);
    InputFeed::MouseUp(0, at + Vec2(200, 0));
    Frames(1);
    EXPECT_FALSE(Page(Kind::Castle)->activeSelf());

    // Focus works out the model's pixel afresh; the one in at is out of date once the drag has
    // moved the map.
    Focus(Kind::Castle);
    auto* focus = castle->GetComponent<CameraMovement>();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 13);
    // Compared exactly: the camera must already stand at the focus position when the tap's frames
    // are over.
    EXPECT_EQ(cam->transform()->position(), focus->pos);
    EXPECT_FALSE(Model(Kind::Stable)->activeSelf());
    EXPECT_FALSE(Placeholder(Kind::Tower)->activeSelf());
    // In focus the way to the hub is closed and the shards are shown; in the overview it is the
    // other way round.
    EXPECT_FALSE(U().returnBtn->activeSelf());
    EXPECT_TRUE(U().fragments->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    // The model holds still and so does the camera while the page is open.
    const Vec3 held = castle->transform()->position();
    Frames(30);
    EXPECT_EQ(castle->transform()->position(), held);
    EXPECT_EQ(cam->transform()->position(), focus->pos);

    Store::SetString("ta", "buildSnow");  // unlocked meanwhile, in the gallery
    Press(focus->page->transform()->Find("back")->gameObject());
    EXPECT_FALSE(Page(Kind::Castle)->activeSelf());
    EXPECT_FLOAT_EQ(cam->orthographicSize, overviewSize);
    EXPECT_EQ(cam->transform()->position(), CameraMovement::kOverviewPosition);
    EXPECT_TRUE(Model(Kind::Stable)->activeSelf());
    // Going back reads the unlock values again, so the tower now shows its model where its
    // placeholder stood before.
    EXPECT_TRUE(Model(Kind::Tower)->activeSelf());
    EXPECT_FALSE(Placeholder(Kind::Tower)->activeSelf());
    EXPECT_TRUE(Placeholder(Kind::Barracks)->activeSelf());
    EXPECT_TRUE(U().returnBtn->activeSelf());
    EXPECT_FALSE(U().fragments->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
    Frames(30);  // the rig rests where the camera was put
    // After more frames the camera rig has had its say, so a small tolerance replaces the exact
    // comparison made right after the press.
    EXPECT_NEAR(glm::distance(cam->transform()->position(), CameraMovement::kOverviewPosition), 0, 1e-3);
    EXPECT_NE(castle->transform()->position(), held);  // bobbing again
}

TEST_F(TerritorySceneTest, ALockedPlaceholderShowsTheNoticeWhichRisesFadesAndHides) {
    Enter();
    GameObject* notice = U().text.get();
    const Vec3 start = notice->transform()->localPosition();
    TapAt(OnScreen(Placeholder(Kind::Barracks)));
    EXPECT_TRUE(notice->activeSelf());
    Frames(30);
    EXPECT_GT(notice->transform()->localPosition().y, start.y);
    EXPECT_LT(notice->GetComponent<Image>()->color.a, 1);
    // Seventy frames after the tap the notice must be gone; at thirty it was still on its way up
    // and fading.
    Frames(40);
    EXPECT_FALSE(notice->activeSelf());
    // A second tap plays it again from the start.
    TapAt(OnScreen(Placeholder(Kind::Tower)));
    EXPECT_TRUE(notice->activeSelf());
    // The tap itself takes two frames, so the notice may have moved a little. Near its start and
    // almost opaque means that height and alpha were both set back, not carried on from the first
    // run.
    EXPECT_LT(notice->transform()->localPosition().y, start.y + 10);
    EXPECT_GT(notice->GetComponent<Image>()->color.a, 0.9f);
}

TEST_F(TerritorySceneTest, ReturnAndTheShopButtonLeaveForTheHubWithTheirRequest) {
    Store::SetString("chengbao", "lock");
    Enter();
    Press(U().returnBtn.get());
    // The scene change is spread over several frames, so the hub is looked at only once those have
    // passed.
    Frames(SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    // The request is read after the hub has loaded, so it has to outlast the territory's scene.
    EXPECT_TRUE(DataManager::_dataManager->isTerritory);
    EXPECT_FALSE(DataManager::_dataManager->isShop);

    // Cleared by hand, so that the second half shows that the shop button sets its own request and
    // leaves this one alone.
    DataManager::_dataManager->isTerritory = false;
    Enter();
    Focus(Kind::Castle);
    // The shards' panel with its add button is shown only in focus, hence the Focus before.
    Press(U().fragments->transform()->Find("add")->gameObject());
    Frames(SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    EXPECT_TRUE(DataManager::_dataManager->isShop);
    EXPECT_FALSE(DataManager::_dataManager->isTerritory);
}

// An AdMob network that counts the interstitials asked for and has none to give.
class CountingAdMob : public admob::MobileAds {
public:
    int interstitials = 0;
    std::unique_ptr<admob::RewardedAd> CreateRewardedAd(const std::string&) override { return nullptr; }
    std::unique_ptr<admob::InterstitialAd> CreateInterstitialAd(const std::string&) override {
        // Counted when asked for, so the null answer doesn't matter: the test measures how often
        // the router is asked, not what is shown.
        ++interstitials;
        return nullptr;
    }
    std::unique_ptr<admob::BannerView> CreateBannerView(const std::string&, admob::AdSize, admob::AdPosition) override {
        return nullptr;
    }
};

TEST_F(TerritorySceneTest, AboutOneUpgradeInNineShowsAnInterstitialThroughTheRouter) {
    // The test keeps its own share of the network, so the count can still be read after
    // AdSdks::Clear.
    auto network = std::make_shared<CountingAdMob>();
    AdSdks::Install(network, nullptr);
    UnlockAll();
    // 900 upgrades cost 45000, so the shards can't run out and switch the button off.
    Store::SetInt("ArchitectureFragment", 1000000);
    Enter();
    JudgeServerConnect::_judgeServerConnect->OnAnswer(HttpResponse{});  // no server: AdMob
    Frames(1);
    // Seeded after the scene is up, so draws made during its set-up don't shift the sequence the
    // upgrades use.
    Random::Seed(11);
    constexpr int kUpgrades = 900;
    for (int i = 0; i < kUpgrades; ++i) {
        // Back to 0 before every press, so the top level, where the button goes away, is never
        // reached.
        Store::SetInt("blacksmith", 0);
        Press(UpgradeButton(Kind::Blacksmith));
    }
    AdSdks::Clear();
    // Also proves that all 900 presses went through: one that was ignored would leave 50 shards
    // too many.
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 1000000 - 50 * kUpgrades);
    // 100 expected; three standard deviations either side.
    EXPECT_GT(network->interstitials, 100 - 29);
    EXPECT_LT(network->interstitials, 100 + 29);
}

}  // namespace
}  // namespace qv::content
