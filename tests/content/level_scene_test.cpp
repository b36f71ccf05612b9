/*
 * Enters battle levels through SceneManager and checks what stands in them: buildings, way points,
 * registered resources, and how a battle starts, is won or is refused. Shipped levels are loaded
 * by their number as scene name, which the fixture's build list makes possible; closer checks use
 * SmallField, which LoadField puts under scene 41. The tests reach the battle through the
 * singletons ClickManager, WayPoints and UIManager, so a scene must be loaded and frames run
 * before they are read.
 */
#include "content/level_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "battle/pagoda.h"
#include "battle/progress_bar.h"
#include "battle/way_points.h"
#include "content/asset_paths.h"
#include "content/build_list.h"
#include "platform/core/layers.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "shell/ui_manager.h"
#include "small_field.h"
#include "support/store_fixture.h"

namespace qv::content {
namespace {

class LevelSceneTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        RegisterBuildList();
    }
    // A failed ASSERT in here leaves only this helper, so the calling test goes on after it.
    void Load(int level) {
        ASSERT_TRUE(SceneManager::LoadScene(std::to_string(level)));
        Frames(1);
    }
    void LoadField() {
        // The scene builder takes the field's address and captures nothing, so the field must
        // outlive this call. It is assigned anew each time, so changes made by an earlier test in
        // the same process don't carry over.
        static LevelData field;
        field = SmallField();
        // Loading goes by the index 41; the name is the same 7 as field.number, matching the
        // shipped levels, whose names are their numbers.
        SceneManager::SetScene(41, "7", [] { BuildLevelScene(&field); });
        ASSERT_TRUE(SceneManager::LoadScene(41));
        Frames(2);
        UIManager::uiManager->ClickStart();  // past the start overlay
    }
};

TEST_F(LevelSceneTest, ShippedLevelsCheckOut) {
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string path = LevelFilePath(n);
        // Levels 1 to 3 must have a file. From 4 on a gap is allowed: a missing 5 is skipped, a
        // missing 2 fails on the next line.
        if (n > 3 && path.empty()) continue;
        ASSERT_FALSE(path.empty()) << n;
        std::string error;
        auto level = LoadCheckedLevel(path, error);
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(level->number, n);
    }
}

TEST_F(LevelSceneTest, EveryShippedLevelIsEnteredOnTheGroundBakedWithTheGame) {
    // The build bakes the grounds into the game's data: a first entry loads them, builds none.
    NavMesh::SetCacheDir({});
    NavMesh::SetBakedDirs(AssetFolders("ground"));
    NavMesh::ForgetBuilt();
    // The count is compared with its value at this point, not with zero, because earlier tests in
    // the same process may have built grounds.
    const uint64_t built = NavMesh::groundsBuilt();
    for (int n = 1; n <= kLevelCount; ++n) {
        if (LevelFilePath(n).empty()) continue;
        SCOPED_TRACE("level " + std::to_string(n));
        Load(n);
        EXPECT_TRUE(NavMesh::IsBuilt());
        EXPECT_EQ(NavMesh::groundsBuilt(), built) << "its ground was built, not found baked";
    }
    // The baked folders are static state, so they are taken back for the tests that follow.
    NavMesh::SetBakedDirs({});
}

TEST_F(LevelSceneTest, BuildingsCarryEveryChildByNameAndIndex) {
    LoadField();
    ClickManager* cm = ClickManager::_ClickManager.get();
    ASSERT_TRUE(cm && cm->build);
    ASSERT_EQ(cm->build->transform()->childCount(), 4u);
    for (Transform* t : cm->build->transform()->children()) {
        GameObject* b = t->gameObject();
        for (size_t i = 0; i < 5; ++i) EXPECT_NE(t->GetChild(i)->gameObject()->GetComponent<MeshRenderer>(), nullptr);
        for (const char* path : {"Canvas/frame/progress", "Canvas/frame/strip", "Canvas/upgrade", "Canvas/attack",
                                 "Canvas/attacks", "Canvas/Text", "L_Twist_sorsery", "LightShield",
                                 "CFX3_Vortex_Air (Blue)", "EarthShield", "Gold aura"})
            EXPECT_NE(t->Find(path), nullptr) << b->name << " " << path;
        const auto* ca = b->GetComponent<ClickArchitecture>();
        ASSERT_NE(ca, nullptr);
        // The first five children are the looks by level, counted from 0: the pagoda, at level 2,
        // must show child 1.
        EXPECT_TRUE(t->GetChild(static_cast<size_t>(ca->level - 1))->gameObject()->activeSelf());
        // Layer 12 is neutral, and a building captured by red ends on layer 8, as the dispatch
        // test shows.
        EXPECT_GE(b->layer, 8);
        EXPECT_LE(b->layer, 12);
    }
    EXPECT_EQ(cm->pagoda.size(), 1u);
    EXPECT_NE(cm->pagoda[0]->GetComponent<Pagoda>(), nullptr);
    EXPECT_NE(cm->pagoda[0]->layer, 8);
    EXPECT_EQ(LayerMask::LayerToName(12), "neutral");
    EXPECT_EQ(LayerMask::LayerToName(15), "ground");
    EXPECT_EQ(GameObject::Find("ground")->layer, 15);
    EXPECT_TRUE(NavMesh::IsBuilt());
    WayPoints* wp = WayPoints::_WayPoints.get();
    ASSERT_NE(wp, nullptr);
    // A key joins two building ids, start before end: "46" leads from the pagoda to the blacksmith
    // and holds just its two ends.
    const auto& route = wp->way.at("46");
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route.front()->name, "4");
    EXPECT_EQ(route.back()->name, "6");
    // The field has no building 3, yet at() would throw on a missing key: the entry must exist and
    // be empty.
    EXPECT_TRUE(wp->way.at("34").empty());
}

TEST_F(LevelSceneTest, TemplatesAndMaterialsByPath) {
    // A level registers them on its first entry, and again on an entry after the resources were cleared.
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "after the resources were cleared" : "first entry");
        if (cleared) {
            // The engine goes back to its start before the resources are cleared, so the second
            // Load meets neither objects nor templates from the first.
            Engine::Get().Reset();
            Resources::Clear();
        }
        Load(1);
        for (const char* c : {"red", "yellow", "green", "blue"}) {
            // The colour is used twice in a path, as in "Role/blue/Heavy-blue", which is
            // instantiated below; the capital H belongs to the key.
            for (const char* prefix : {"leader-", "infantry-", "cavalry-", "Heavy-"})
                EXPECT_TRUE(Resources::Has<Prefab>(std::string("Role/") + c + "/" + prefix + c)) << c << prefix;
            for (const char* kind : {"castle", "barracks", "stable", "blacksmith", "pagoda"})
                EXPECT_TRUE(Resources::Has<Material>(std::string("Materials/") + kind + "-" + c)) << kind << c;
            EXPECT_TRUE(Resources::Has<Sprite>(std::string("sprite/") + c));
        }
        EXPECT_TRUE(Resources::Has<Sprite>("sprite/neutral"));
        EXPECT_TRUE(Resources::Has<Prefab>("effect/BasicZoneWhite")) << "the selection marker";
    }
    GameObject* heavy = Instantiate("Role/blue/Heavy-blue");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->name.compare(0, 5, "Heavy"), 0);
    EXPECT_EQ(heavy->tag, "blue");
    EXPECT_EQ(heavy->transform()->GetChild(1)->gameObject()->activeSelf(), false);
}

TEST_F(LevelSceneTest, AMissingOrBadLevelFileIsRefusedNeitherWonNorLost) {
    // Level 98 is found first under QV_ASSETS; its two buildings share an id.
    const auto root = std::filesystem::temp_directory_path() / ("qv_refused_" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test processes that run side by side from deleting
    // each other's files.
    std::filesystem::create_directories(root / "levels");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the scene reads it.
    std::ofstream(root / "levels" / "98.json") << R"({"level": 98, "ground": {"width": 20, "depth": 20}, "buildings": [
        {"id": 1, "kind": "castle", "team": "red", "garrison": 5, "position": [-5, 0]},
        {"id": 1, "kind": "castle", "team": "yellow", "garrison": 5, "position": [5, 0]}]})";
    ::setenv("QV_ASSETS", root.c_str(), 1);
    SceneManager::SetScene(40, "99", [] { BuildLevelSceneFromFile(99); });
    SceneManager::SetScene(39, "98", [] { BuildLevelSceneFromFile(98); });
    for (int scene : {40, 39}) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Frames(3);
        // A refused level leaves no battle that could end, but the interface is still there, so
        // its two result flags can be read.
        EXPECT_EQ(ClickManager::_ClickManager.get(), nullptr) << scene;
        ASSERT_NE(UIManager::uiManager.get(), nullptr);
        EXPECT_FALSE(UIManager::uiManager->isWin) << scene;
        EXPECT_FALSE(UIManager::uiManager->isLose) << scene;
    }
    ::unsetenv("QV_ASSETS");
    std::filesystem::remove_all(root);
}

TEST_F(LevelSceneTest, TheBattleKeepsTheStrengthsAndTellsTheHudItsResult) {
    LoadField();
    ClickManager* cm = ClickManager::_ClickManager.get();
    ASSERT_TRUE(cm);
    EXPECT_FLOAT_EQ(cm->SideOf(Team::red).strength, 10);
    EXPECT_FLOAT_EQ(cm->SideOf(Team::green).strength, 10);
    EXPECT_FLOAT_EQ(cm->SideOf(Team::neutral).strength, 0) << "neutral buildings count for nobody";
    // 10 for red and 10 for green: the neutral barracks and pagoda add nothing to the total
    // either.
    EXPECT_FLOAT_EQ(cm->totalNum, 20);
    for (Team team : kColourTeams) {
        ASSERT_TRUE(cm->SideOf(team).segment) << ColourName(team);
        EXPECT_EQ(cm->SideOf(team).segment->gameObject()->name, ColourName(team));
    }

    UIManager* ui = UIManager::uiManager.get();
    EXPECT_FALSE(ui->isWin);
    cm->lose.clear();  // as if the last opponent building had fallen
    Frames(3);
    EXPECT_TRUE(cm->isWin());
    EXPECT_TRUE(ui->isWin);
    EXPECT_FALSE(ui->isLose);
    EXPECT_TRUE(ui->win->activeSelf());
    // The key ends in 7, the number of the small field.
    EXPECT_EQ(Store::GetString("Level7"), "win");
    // The win held over three frames; a higher count would mean that the result was passed on more
    // than once.
    EXPECT_EQ(Store::GetInt("LevelDay"), 1) << "told once";
}

TEST_F(LevelSceneTest, ADispatchWalksOverAndCapturesANeutralBuilding) {
    LoadField();
    ClickManager* cm = ClickManager::_ClickManager.get();
    GameObject* castle = GameObject::Find("build/1");
    GameObject* barracks = GameObject::Find("build/2");
    ASSERT_TRUE(castle && barracks);
    // Both garrisons are set by hand, so the outcome of 10 against 2 doesn't hang on what the
    // frames before have added.
    castle->GetComponent<ClickArchitecture>()->num = 10;
    barracks->GetComponent<ClickArchitecture>()->num = 2;
    cm->Select(castle);
    // The hit is written directly in place of a pointer and a ray. Selection and target must both
    // be set before Click uses them.
    cm->hit.collider = barracks->GetComponent<Collider>();
    cm->Click();
    // 360 frames are six seconds at 60 fps, time for the troops to walk over and for the capture
    // to finish.
    Frames(6 * 60);
    EXPECT_EQ(barracks->layer, 8);
    EXPECT_TRUE(cm->Troops(Team::red).empty());
    // The castle red began with and the barracks it took.
    EXPECT_EQ(cm->win.size(), 2u);
}

}  // namespace
}  // namespace qv::content
