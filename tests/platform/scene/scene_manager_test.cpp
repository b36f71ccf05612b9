/*
 * Drives scene loads one frame at a time: a test asks for a scene by index or name, runs frames
 * with Frames, then looks for the objects that the scene's callback creates. A Ref held across a
 * load tells whether its object was destroyed.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::SetScene(0, "Loading", [] { GameObject::Create("loading"); });
        SceneManager::SetScene(1, "Main", [] { GameObject::Create("menu"); });
        SceneManager::SetScene(2, "Transition");
    }
};

TEST_F(Scenes, LoadByIndexOrNameReplacesTheSceneAtTheLoadPoint) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
    // Held as a Ref because the next load destroys the object, and a plain pointer could not be
    // tested afterwards.
    Ref<GameObject> loading(GameObject::Find("loading"));
    EXPECT_TRUE(loading);
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_TRUE(loading) << "a load happens at the frame's load point";
    Frames(1);
    EXPECT_FALSE(loading);
    EXPECT_NE(GameObject::Find("menu"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(99));
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    float last = 0;
    // Twenty frames with activation held back: progress may rise or stand still but not fall, and
    // it must end at 0.9.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST_F(Scenes, SurvivorsStayAcrossLoads) {
    SceneManager::LoadScene(0);
    Frames(1);
    GameObject* keep = GameObject::Create("keep");
    // Without this call the load of scene 1 would destroy the object, as it does "loading" in the
    // first test.
    DontDestroyOnLoad(keep);
    Ref<GameObject> r(keep);
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_TRUE(r);
}

}  // namespace
}  // namespace qv
