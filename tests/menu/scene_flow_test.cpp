// From the loading screen to a battle and back, on the game's own scenes.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "shell/level_select.h"
#include "shell/unlock.h"

namespace qv {
namespace {

using SceneFlowTest = test::MenuTest;

void StepUntil(const std::string& scene, double seconds) {
    const double end = Time::timeAsDouble() + seconds;
    while (SceneManager::GetActiveScene().name != scene && Time::timeAsDouble() < end) Engine::Get().Step(1.0 / 60);
}

TEST_F(SceneFlowTest, FromTheLoadingScreenToABattleAndBackToTheLadder) {
    Store::SetString("Level1", "win");
    Store::SetString("superlative", "2");
    SceneManager::LoadScene(content::kLoadingScene);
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
    // The battle's level-select button leaves its request and loads the hub.
    Data().isLevelSelect = true;
    SceneManager::LoadSceneAsync(content::kMainScene);
    StepUntil("Main", 1);
    Frames(1);
    MainManager* m = MainManager::_mainManager.get();
    ASSERT_TRUE(m);
    EXPECT_NEAR(ScreenX(m->levelPanel), 0.5f, 1e-4f);
    EXPECT_FALSE(Data().isLevelSelect);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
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
