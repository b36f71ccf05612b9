// From the loading screen to a battle and back, on the game's own scenes.
#include <gtest/gtest.h>

#include "menu/level_select.h"
#include "menu/unlock.h"
#include "menu_fixture.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "shell/ui_manager.h"

namespace qv {
namespace {

using SceneFlowTest = test::MenuTest;

void StepUntil(const std::string& scene, double seconds) {
    // Real time: a battle's result panel stops the game clock.
    const double end = Time::unscaledTimeAsDouble() + seconds;
    while (SceneManager::GetActiveScene().name != scene && Time::unscaledTimeAsDouble() < end)
        Engine::Get().Step(1.0 / 60);
}

TEST_F(SceneFlowTest, FromTheLoadingScreenToABattleAndBackToTheLadder) {
    Store::SetString("Level1", "win");
    Store::SetString("superlative", "2");
    SceneManager::LoadScene(kLoadingScene);
    Frames(1);
    ASSERT_TRUE(GameObject::Find("Loading/Progress/Fill"));
    StepUntil("Main", 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading") << "the full bar holds for 2.5 s";
    StepUntil("Main", 1);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Main");
    Frames(1);
    GameObject* battle = GameObject::Find("home/battle");
    ASSERT_TRUE(battle);
    battle->GetComponent<Button>()->onClick.Invoke();
    StepUntil("Transition", 1);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Transition");
    StepUntil("2", 4);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "2");
    Frames(2);  // the battle has started (a press before its first frame is not possible)
    // The pause menu's level-select button: back to the hub, with the ladder on view.
    ASSERT_TRUE(UIManager::uiManager);
    UIManager::uiManager->LevelSelect();
    StepUntil("Main", 1);
    Frames(1);
    MainManager* m = MainManager::_mainManager.get();
    ASSERT_TRUE(m);
    EXPECT_NEAR(ScreenX(m->levelPanel), 0.5f, 1e-4f);
    EXPECT_FALSE(Data().isLevelSelect);
    // Level 2 again, won this time: the next-step button brings the hub back with level 3 to play.
    GameObject::Find("levels/2")->GetComponent<Button>()->onClick.Invoke();
    m->levelBattle->onClick.Invoke();
    StepUntil("2", 5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "2");
    Frames(2);
    UIManager::uiManager->isWin = true;  // as the battle's end test decides it
    UIManager::uiManager->Win();
    UIManager::uiManager->NextStep();
    const bool rewarded = Data().isReward;
    StepUntil("Main", 1);
    Frames(1);
    m = MainManager::_mainManager.get();
    ASSERT_TRUE(m);
    EXPECT_EQ(Store::GetString("Level2"), "win");
    EXPECT_EQ(m->levelTx->text, "Level 3");
    EXPECT_NEAR(ScreenX(m->homePanel), 0.5f, 1e-4f);
    EXPECT_TRUE(GameObject::Find("levels/3")->GetComponent<LevelSelect>()->isSelect);
    EXPECT_TRUE(rewarded) << "a first win pays diamonds";
    EXPECT_TRUE(m->panel->activeSelf()) << "the diamond overlay plays";
    EXPECT_FALSE(Data().isReward) << "cleared on entry";
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SceneFlowTest, TripsFromTheHubToABattleAndBackLeaveNoTweensBehind) {
    // The battle HUD keeps paused and finished tweens for replay (its pulses, the drop-down's fade, the
    // pause menu's slides): they must go with the scene, or every trip leaves more behind.
    Hub();
    std::vector<int> atHub;
    for (int trip = 0; trip < 5; ++trip) {
        GameObject::Find("home/battle")->GetComponent<Button>()->onClick.Invoke();
        StepUntil("1", 5);
        ASSERT_EQ(SceneManager::GetActiveScene().name, "1") << trip;
        Frames(30);
        ASSERT_TRUE(UIManager::uiManager);
        UIManager::uiManager->LevelSelect();
        StepUntil("Main", 2);
        ASSERT_EQ(SceneManager::GetActiveScene().name, "Main") << trip;
        Frames(60);
        atHub.push_back(Tweens::ActiveCount());
    }
    EXPECT_EQ(atHub, std::vector<int>(5, atHub.front()));
}

TEST_F(SceneFlowTest, TheLadderHoldsTheThirtyFiveLevelsAndTheLockAfterLevel21) {
    for (int won : {0, 21}) {
        SCOPED_TRACE(won);
        for (int n = 1; n <= 35; ++n) Store::DeleteKey("Level" + std::to_string(n));
        for (int n = 1; n <= won; ++n) Store::SetString("Level" + std::to_string(n), "win");
        Hub();
        GameObject* levels = GameObject::Find("map/levels");
        ASSERT_TRUE(levels);
        ASSERT_EQ(levels->transform()->childCount(), 35u);
        for (int n = 1; n <= 35; ++n) {
            Transform* b = levels->transform()->GetChild(static_cast<size_t>(n - 1));
            EXPECT_EQ(b->gameObject()->name, std::to_string(n));
            EXPECT_GE(b->childCount(), 4u);
            const auto* sel = b->gameObject()->GetComponent<LevelSelect>();
            ASSERT_TRUE(sel);
            EXPECT_EQ(sel->isSelect, n <= won + 1) << n;
            EXPECT_EQ(b->GetChild(3)->gameObject()->activeSelf(), n == won + 1) << "the next level to win is marked";
        }
        GameObject* gate = GameObject::Find("map/gate");
        ASSERT_TRUE(gate && gate->GetComponent<Unlock>());
        EXPECT_EQ(gate->transform()->GetChild(1)->gameObject()->activeSelf(), won < 21);
    }
}

}  // namespace
}  // namespace qv
