#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Without a mesh (menus, tests) agents walk straight lines.
class NavAgent : public test::EngineTest {
protected:
    static NavMeshAgent* Troop(Vec3 at, float speed, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("troop", parent);
        go->transform()->position(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        return agent;
    }
    static Vec3 Pos(const NavMeshAgent* a) { return a->transform()->position(); }
};

TEST_F(NavAgent, ArrivesExactlyOnTheDestination) {
    // Awkward numbers on purpose: the walk's float steps never add up to the goal by themselves.
    const Vec3 goal(7.3f, 0, -2.9f);
    NavMeshAgent* root = Troop({0.1f, 0, 0.7f}, 3);
    // A troop is spawned under its building; its world position must still land exactly.
    GameObject* building = GameObject::Create("building");
    building->transform()->position({12.345f, 0, 6.789f});
    building->transform()->eulerAngles({0, 33, 0});
    building->transform()->localScale(Vec3(1.3f));
    NavMeshAgent* child = Troop({12.345f, 0, 6.789f}, 3, building->transform());
    ASSERT_TRUE(root->SetDestination(goal));
    ASSERT_TRUE(child->SetDestination(goal));
    EXPECT_TRUE(root->hasPath());
    float d0 = glm::length(goal - Pos(root));
    EXPECT_NEAR(root->remainingDistance(), d0, 1e-4f);
    Frames(1, kDt);
    EXPECT_NEAR(root->remainingDistance(), d0 - 3 * kDt, 1e-4f);
    EXPECT_NEAR(glm::length(root->velocity()), 3, 1e-3f);

    int frames = 1, rootArrival = 0;
    while ((root->hasPath() || child->hasPath()) && frames < 1000) {
        Frames(1, kDt);
        ++frames;
        if (!root->hasPath() && !rootArrival) rootArrival = frames;
    }
    EXPECT_EQ(Pos(root), goal);
    EXPECT_EQ(Pos(child), goal);
    EXPECT_EQ(root->remainingDistance(), 0);
    // The walk at 3 units per second ends on the first frame that covers the distance.
    EXPECT_EQ(rootArrival, static_cast<int>(std::ceil(d0 / (3 * kDt))));
    Frames(10, kDt);
    EXPECT_EQ(Pos(root), goal) << "it stays put after arriving";
    EXPECT_EQ(root->velocity(), Vec3(0));
}

TEST_F(NavAgent, StopAndResumeKeepThePath) {
    NavMeshAgent* a = Troop({0, 0, 0}, 6);
    a->SetDestination({10, 0, 0});
    Frames(10, 0.1);  // walks 6 of 10 units
    EXPECT_NEAR(Pos(a).x, 6, 1e-4f);
    a->Stop();
    Frames(5, 0.1);
    EXPECT_NEAR(Pos(a).x, 6, 1e-4f);
    EXPECT_EQ(a->velocity(), Vec3(0));
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;  // the flag and Resume() are the same switch
    Frames(3, 0.1);
    EXPECT_NEAR(Pos(a).x, 7.8f, 1e-4f);
    // A paused game (time scale 0) does not move agents either.
    Time::timeScale(0);
    Frames(5, 0.1);
    EXPECT_NEAR(Pos(a).x, 7.8f, 1e-4f);
    Time::timeScale(1);
    a->Resume();
    Frames(10, 0.1);
    EXPECT_EQ(Pos(a), Vec3(10, 0, 0));
}

TEST_F(NavAgent, SpeedChangesTakeEffectOnTheNextStep) {
    NavMeshAgent* a = Troop({0, 0, 0}, 3);
    a->SetDestination({0, 0, 100});
    Frames(10, 0.1);
    EXPECT_NEAR(Pos(a).z, 3, 1e-4f);
    a->speed = 12;  // Accelerate
    Frames(10, 0.1);
    EXPECT_NEAR(Pos(a).z, 15, 1e-4f);
    a->speed = 1.5f;  // SlowDown
    Frames(10, 0.1);
    EXPECT_NEAR(Pos(a).z, 16.5f, 1e-4f);
    EXPECT_NEAR(a->velocity().z, 1.5f, 1e-4f);
}

TEST_F(NavAgent, NewDestinationsWarpsAndSwitchedOffAgents) {
    NavMeshAgent* a = Troop({0, 0, 0}, 10);
    a->SetDestination({10, 0, 0});
    Frames(5, 0.1);
    // Sent back where it came from mid-walk (a bounce at an invincible building).
    a->SetDestination({0, 0, 0});
    Frames(2, 0.1);
    EXPECT_NEAR(Pos(a).x, 3, 1e-4f);
    EXPECT_NEAR(a->transform()->forward().x, -1, 1e-4f) << "it turns to face the way it walks";

    a->Warp({-5, 0, 5});
    EXPECT_FALSE(a->hasPath());
    Frames(2, 0.1);
    EXPECT_EQ(Pos(a), Vec3(-5, 0, 5));

    a->SetDestination({5, 0, 5});
    a->gameObject()->SetActive(false);
    Frames(2, 0.1);
    EXPECT_EQ(Pos(a), Vec3(-5, 0, 5));
    a->gameObject()->SetActive(true);
    Frames(2, 0.1);
    EXPECT_NEAR(Pos(a).x, -3, 1e-4f);
    // Someone else moving the object: the agent walks on from where it now is.
    a->transform()->position({0, 0, 5});
    Frames(1, 0.1);
    EXPECT_NEAR(Pos(a).x, 1, 1e-4f);
}

TEST_F(NavAgent, WalksOnFromWhereOthersLeaveItUnderAMovedParent) {
    GameObject* building = GameObject::Create("building");
    building->transform()->position({12.345f, 0, 6.789f});
    const Vec3 goal(1.3f, 0, -7.9f);
    NavMeshAgent* touched = Troop({12.345f, 0, 6.789f}, 3, building->transform());
    NavMeshAgent* twin = Troop({12.345f, 0, 6.789f}, 3, building->transform());
    ASSERT_TRUE(touched->SetDestination(goal));
    ASSERT_TRUE(twin->SetDestination(goal));
    // Its local position written back as it was, every frame: it walks as the untouched twin does.
    for (int i = 0; i < 30; ++i) {
        Transform* t = touched->transform();
        t->localPosition(t->localPosition());
        Frames(1, kDt);
        ASSERT_EQ(Pos(touched), Pos(twin)) << "frame " << i;
    }
    // Its parent moved (its own local position unchanged): it walks on from its new place.
    const Vec3 before = Pos(touched);
    building->transform()->position(building->transform()->position() + Vec3(0, 0, 2));
    const Vec3 moved = Pos(touched);
    ASSERT_NEAR(glm::length(moved - before), 2, 1e-4f);
    Frames(1, kDt);
    EXPECT_NEAR(glm::length(Pos(touched) - moved), 3 * kDt, 1e-4f);
    // A different local position written by someone else: the same.
    Transform* t = touched->transform();
    t->localPosition(t->localPosition() + Vec3(0.5f, 0, 0));
    const Vec3 pushed = Pos(touched);
    Frames(1, kDt);
    EXPECT_NEAR(glm::length(Pos(touched) - pushed), 3 * kDt, 1e-4f);
    while (touched->hasPath()) Frames(1, kDt);
    EXPECT_NEAR(glm::length(Pos(touched) - goal), 0, 1e-5f);
}

}  // namespace
}  // namespace qv
