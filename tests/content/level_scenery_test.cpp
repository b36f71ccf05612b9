// The battlefield's scenery: where it stands, and that the battle never meets it.
#include "content/level_scenery.h"

#include <gtest/gtest.h>

#include "content/level_scene.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "shell/bill_board.h"
#include "shell/ui_manager.h"
#include "small_field.h"
#include "support/store_fixture.h"

namespace qv::content {
namespace {

class LevelSceneryTest : public test::StoreTest {
protected:
    static LevelData Field() { return SmallField(); }
    static std::vector<GameObject*> Windmills(GameObject* root) {
        std::vector<GameObject*> out;
        // Only direct children are looked at, and only the start of the name counts, so the sails,
        // which hang under a windmill, are not taken for another one.
        for (Transform* t : root->transform()->children())
            if (t->gameObject()->name.rfind("windmill", 0) == 0) out.push_back(t->gameObject());
        return out;
    }
};

TEST_F(LevelSceneryTest, WindmillsStandInFreeCornersOrSideMiddlesOneOnEachSide) {
    // The ground is 30 by 16: the spots are 1.4 in from the edges, the near corners and the sides' middles.
    struct Case {
        const char* what;
        std::vector<LevelBuilding> extra;
        std::vector<LevelObstacle> obstacles;
        size_t mills;
    };
    // Half the ground is 15 by 8, so the spots are (±13.6, -6.6) and (±13.6, 0). A barracks at
    // (-12.5, -5.5) is about 1.6 from the left corner spot and one at (-12.5, 0.5) about 1.2 from
    // the left middle, both nearer than the 3.3 demanded below. On the right, a barracks takes the
    // corner and the wall stands on the middle.
    const Case cases[] = {
        {"an open field", {}, {}, 2},
        {"the left side taken",
         {{10, "barracks", "neutral", 1, 2, Vec2(-12.5f, -5.5f)}, {11, "barracks", "neutral", 1, 2, Vec2(-12.5f, 0.5f)}},
         {},
         1},
        {"every spot taken",
         {{10, "barracks", "neutral", 1, 2, Vec2(-12.5f, -5.5f)}, {11, "barracks", "neutral", 1, 2, Vec2(-12.5f, 0.5f)},
          {12, "barracks", "neutral", 1, 2, Vec2(12.5f, -5.5f)}},
         {{"wall", Vec2(13.6f, 0), Vec2(1, 4), 2}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Engine and field start afresh for each case, so neither windmills nor added buildings
        // pile up from one case to the next.
        Engine::Get().Reset();
        LevelData field = Field();
        field.buildings.insert(field.buildings.end(), c.extra.begin(), c.extra.end());
        field.obstacles.insert(field.obstacles.end(), c.obstacles.begin(), c.obstacles.end());
        const std::vector<GameObject*> mills = Windmills(BuildLevelScenery(field));
        ASSERT_EQ(mills.size(), c.mills);
        for (GameObject* m : mills) {
            const Vec3 p = m->transform()->position();
            EXPECT_LE(std::abs(p.x), 15 - 1.4f + 1e-4f);
            EXPECT_LE(std::abs(p.z), 8 - 1.4f + 1e-4f);
            EXPECT_LE(p.z, 1e-4f) << "not in the far corners, under the heads-up display";
            // The field's own buildings count too. The red castle at (-10, 0) is 3.6 from the left
            // middle, so that spot stays free.
            for (const auto& b : field.buildings)
                EXPECT_GE(glm::distance(Vec2(p.x, p.z), b.position), 3.3f) << "building " << b.id;
        }
        if (mills.size() == 2) {
            // The two comparisons differ only when one windmill stands left of the centre and the
            // other doesn't.
            EXPECT_NE(mills[0]->transform()->position().x < 0, mills[1]->transform()->position().x < 0);
        }
    }
}

TEST_F(LevelSceneryTest, ItBlocksNothingAndTakesNothingFromTheBattlesRandomSequence) {
    Random::Seed(11);
    const uint64_t next = Random::Next();
    // Seeding again rewinds the sequence, so next is the number the first draw from here on must
    // give. A single draw by the scenery would shift it.
    Random::Seed(11);
    // No level is built here, so the test makes the main camera itself, for the scenery's
    // billboards to face.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* scenery = BuildLevelScenery(Field());
    Frames(120);
    EXPECT_EQ(Random::Next(), next) << "built and moving, it drew nothing";
    EXPECT_TRUE(scenery->GetComponentsInChildren<Collider>().empty()) << "taps and troops pass through it";
    // The range kept free covers the buildings' layers 8 to 12 and ends just below 15, the ground.
    for (MeshRenderer* r : scenery->GetComponentsInChildren<MeshRenderer>())
        EXPECT_TRUE(r->gameObject()->layer < 8 || r->gameObject()->layer > 14) << r->gameObject()->name;
}

TEST_F(LevelSceneryTest, InTheBattleItDriftsCirclesTurnsAndFacesTheCamera) {
    const LevelData field = Field();
    BuildLevelScene(&field);
    Frames(2);
    UIManager::uiManager->ClickStart();
    GameObject* cloud = GameObject::Find("scenery/cloud0");
    GameObject* flock = GameObject::Find("scenery/flock");
    GameObject* sails = GameObject::Find("scenery/windmill0/sails");
    ASSERT_TRUE(cloud && flock && sails);
    // The values are copied before the frames run, since the transforms change in place.
    const float cloudX = cloud->transform()->position().x;
    const Quat flockWas = flock->transform()->rotation(), sailsWas = sails->transform()->rotation();
    Frames(60);
    EXPECT_GT(cloud->transform()->position().x, cloudX);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign says nothing, hence abs. Below 0.9999 means a turn of more than about 1.6 degrees
    // within the second.
    EXPECT_LT(std::abs(glm::dot(flock->transform()->rotation(), flockWas)), 0.9999f);
    EXPECT_LT(std::abs(glm::dot(sails->transform()->rotation(), sailsWas)), 0.9999f);
    const Quat cam = Camera::main()->transform()->rotation();
    const auto boards = GameObject::Find("scenery")->GetComponentsInChildren<BillBoard>();
    // Without this check, scenery with no billboards at all would pass the loop below unnoticed.
    EXPECT_FALSE(boards.empty());
    for (BillBoard* b : boards)
        EXPECT_NEAR(std::abs(glm::dot(b->transform()->rotation(), cam)), 1, 1e-5f) << b->gameObject()->name;
}

}  // namespace
}  // namespace qv::content
