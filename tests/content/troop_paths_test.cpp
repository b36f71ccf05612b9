// Troops walk round the buildings on their way: a stream sent past a building, or bounced home past
// it, never meets its volume; where the only way passes through a building, they still arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/ai_manager.h"
#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "content/build_list.h"
#include "content/level_scene.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "shell/ui_manager.h"
#include "support/engine_fixture.h"

namespace qv::content {
namespace {

class TroopPaths : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Store::OpenInMemory();
        Store::DeleteAll();
        RegisterBuildList();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Store::Close();
    }
    // Red castle 1 at the west end, building 2 in the middle, neutral barracks 3 at the east end, and a
    // yellow castle in a corner (its opponent sent to sleep) to keep the battle open.
    void Load(const std::string& file) {
        static LevelData level;
        std::string error;
        auto loaded = LoadCheckedLevel(std::string(QV_TEST_FIXTURES) + "/" + file, error);
        ASSERT_TRUE(loaded) << error;
        level = *loaded;
        SceneManager::SetScene(41, "12", [] { BuildLevelScene(&level); });
        ASSERT_TRUE(SceneManager::LoadScene(41));
        Frames(2);
        UIManager::uiManager->ClickStart();
        cm = ClickManager::_ClickManager.get();
        ASSERT_TRUE(cm);
        for (int id = 1; id <= 4; ++id) b[id] = GameObject::Find("build/" + std::to_string(id));
        Destroy(b[4]->GetComponent<AIManager>());
        Frames(1);
    }
    static ClickArchitecture* Arch(GameObject* g) { return g->GetComponent<ClickArchitecture>(); }
    void Send(GameObject* from, GameObject* to) {
        cm->Select(from);
        cm->hit.collider = to->GetComponent<Collider>();
        cm->Click();
    }
    ClickManager* cm = nullptr;
    GameObject* b[5] = {};
};

TEST_F(TroopPaths, AStreamWalksRoundTheBuildingsOnItsWay) {
    struct Case {
        const char* name;
        const char* file;
        bool bounce;  // the target is invincible: the stream walks home past the middle again
    };
    const Case cases[] = {
        {"sent past a hostile building", "past-a-building.json", false},
        {"bounced home past a hostile building", "past-a-building.json", true},
        {"through a building where there is no way round", "only-way-through.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        ClickArchitecture* middle = Arch(b[2]);
        const bool hostile = b[2]->layer != b[1]->layer;
        Arch(b[3])->isInvincible = c.bounce;
        Send(b[1], b[3]);
        // A hostile middle sits at its capacity: any troop that walks into it takes it below.
        double lowest = middle->num;
        int frames = 0;
        for (; frames < 40 * 60; ++frames) {
            Frames(1);
            lowest = std::min(lowest, middle->num);
            if (frames > 60 && cm->Troops(Team::red).empty()) break;
        }
        EXPECT_TRUE(cm->Troops(Team::red).empty()) << "every troop arrives";
        if (hostile) {
            EXPECT_EQ(lowest, 50) << "none walks into the building in the middle";
        }
        EXPECT_EQ(b[3]->layer == b[1]->layer, !c.bounce) << "the target is taken unless it bounces them";
    }
}

}  // namespace
}  // namespace qv::content
