#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_path_cache.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

// A 20 x 20 field with a wall across the middle (z = 0) that leaves a gap at the east end.
NavMeshInput WallWithGap() {
    NavMeshInput in;
    in.groundMin = {-10, 0, -10};
    in.groundMax = {10, 0, 10};
    in.boxes.push_back({{-2, 1, 0}, {16, 2, 1}, 0});  // x from -10 to 6
    return in;
}

class NavMeshFixture : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        warnings_.clear();
        old_ = SetLogSink([this](LogLevel l, const std::string& s) {
            if (l != LogLevel::Info) warnings_.push_back(s);
        });
    }
    void TearDown() override {
        SetLogSink(old_);
        EngineTest::TearDown();
    }
    static bool InWall(const Vec3& p) { return p.x < 6 && std::abs(p.z) < 0.5f; }
    // Walks the agent to its end, checking every step stays out of the wall.
    static int WalkOut(NavMeshAgent* a, int maxFrames = 2000) {
        int f = 0;
        while (a->hasPath() && f < maxFrames) {
            test::EngineTest::Frames(1);
            EXPECT_FALSE(InWall(a->transform()->position())) << "frame " << f;
            ++f;
        }
        return f;
    }
    std::vector<std::string> warnings_;
    LogSink old_;
};

TEST_F(NavMeshFixture, PathGoesAroundAnObstacleAndEndsExactly) {
    NavBuildResult r = NavMesh::Build(WallWithGap());
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_GT(r.polygons, 0);
    const Vec3 from(-5, 0, -5), to(-5, 0, 5);
    std::vector<Vec3> corners;
    ASSERT_EQ(NavMesh::CalculatePath(from, to, corners), NavPathStatus::Complete);
    ASSERT_GE(corners.size(), 4u) << "it has to turn round the wall's end";
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const Vec3& c) { return c.x > 6; }));

    GameObject* go = GameObject::Create("troop");
    go->transform()->position(from);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    ASSERT_TRUE(agent->SetDestination(to));
    float planned = agent->remainingDistance();
    EXPECT_GT(planned, 2 * 11.0f) << "round the gap, not through the wall";
    WalkOut(agent);
    EXPECT_EQ(go->transform()->position(), to);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(NavMeshFixture, PathsBetweenTheSamePlacesAreSearchedOnce) {
    ASSERT_TRUE(NavMesh::Build(WallWithGap()).ok());
    uint64_t before = NavMesh::searchCount();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("troop");
        go->transform()->position({-5, 0, -5});
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination({-5, 0, 5});
    }
    EXPECT_EQ(NavMesh::searchCount() - before, 1u);
    // A slightly different end in the same cache cell shares the corners but ends on its own point.
    agents[0]->SetDestination({-5.05f, 0, 5.05f});
    EXPECT_EQ(NavMesh::searchCount() - before, 1u);
    WalkOut(agents[0]);
    EXPECT_EQ(agents[0]->transform()->position(), Vec3(-5.05f, 0, 5.05f));
    // Another pair of places is a new search.
    agents[1]->SetDestination({5, 0, -5});
    EXPECT_EQ(NavMesh::searchCount() - before, 2u);
}

TEST_F(NavMeshFixture, OffMeshDestinationSnapsWithOneLogLine) {
    ASSERT_TRUE(NavMesh::Build(WallWithGap()).ok());
    const Vec3 inWall(-4, 0, 0);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("troop");
        go->transform()->position({-4, 0, -6});
        agents.push_back(go->AddComponent<NavMeshAgent>());
        ASSERT_TRUE(agents.back()->SetDestination(inWall));
    }
    EXPECT_EQ(warnings_.size(), 1u);
    Vec3 snapped = agents[0]->destination();
    EXPECT_TRUE(NavMesh::IsOnMesh(snapped));
    EXPECT_LT(snapped.z, -0.5f) << "the near side of the wall";
    EXPECT_NEAR(snapped.x, -4, 0.2f);
    WalkOut(agents[0]);
    EXPECT_EQ(agents[0]->transform()->position(), snapped);
}

TEST_F(NavMeshFixture, ReachabilityNamesTheFirstPairThatCannotMeet) {
    std::vector<NavPoint> buildings = {{"1", {-5, 0, -5}}, {"2", {5, 0, -5}}, {"3", {-5, 0, 5}}, {"4", {8, 0, 8}}};
    ASSERT_TRUE(NavMesh::Build(WallWithGap()).ok());
    EXPECT_TRUE(NavMesh::CheckReachable(buildings).ok);
    EXPECT_TRUE(NavMesh::PathExists(buildings[0].position, buildings[2].position));

    // A full wall cuts the field in two: building 3 is the first one that 1 cannot reach.
    NavMeshInput closed = WallWithGap();
    closed.boxes[0] = {{0, 1, 0}, {22, 2, 1}, 0};
    ASSERT_TRUE(NavMesh::Build(closed).ok());
    NavReachability r = NavMesh::CheckReachable(buildings);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.from, "1");
    EXPECT_EQ(r.to, "3");
    EXPECT_NE(r.message.find("'1'"), std::string::npos);
    EXPECT_NE(r.message.find("'3'"), std::string::npos);
    EXPECT_FALSE(NavMesh::PathExists(buildings[0].position, buildings[2].position));
    std::vector<Vec3> corners;
    EXPECT_EQ(NavMesh::CalculatePath(buildings[0].position, buildings[2].position, corners), NavPathStatus::Partial);

    // A building off the ground is reported by name.
    buildings.push_back({"5", {40, 0, 0}});
    closed.boxes.clear();
    ASSERT_TRUE(NavMesh::Build(closed).ok());
    r = NavMesh::CheckReachable(buildings);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.from, "5");
    EXPECT_NE(r.message.find("'5'"), std::string::npos);
}

// Three round patches in a row across a 24 x 10 field, areas 1, 2 and 3, 6 apart.
NavMeshInput ThreePatches() {
    NavMeshInput in;
    in.groundMin = {-12, 0, -5};
    in.groundMax = {12, 0, 5};
    for (int i = 0; i < 3; ++i) in.areas.push_back({{-6.f + 6.f * static_cast<float>(i), 0, 0}, 1.5f, i + 1});
    return in;
}

TEST_F(NavMeshFixture, AnAgentGoesRoundTheAreasItNeitherLeavesNorEnters) {
    struct Case {
        const char* name;
        bool avoid;
        bool walled;    // walls leave a gap only through the middle patch
        Vec3 from, to;
        bool crosses;   // whether the walk enters the middle patch
    };
    const Case cases[] = {
        {"past the middle patch", true, false, {-6, 0, 0}, {6, 0, 0}, false},
        {"an agent that does not avoid walks straight through", false, false, {-6, 0, 0}, {6, 0, 0}, true},
        // Going round the patch it stands in, or is sent into, would keep it further off the middle.
        {"across the middle patch, which it leaves", true, false, {-1.2f, 0, 0}, {6, 0, 0}, true},
        {"across the middle patch, where it is sent", true, false, {-6, 0, 0}, {1.2f, 0, 0}, true},
        {"through the middle patch where there is no way round", true, true, {-6, 0, 0}, {6, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshInput in = ThreePatches();
        if (c.walled)  // a building is at least a unit off a wall: the gap is 2 wide, all inside the patch
            in.boxes = {{{0, 1, -3}, {1, 2, 4}, 0}, {{0, 1, 3}, {1, 2, 4}, 0}};
        ASSERT_TRUE(NavMesh::Build(in).ok());
        GameObject* go = GameObject::Create("troop");
        go->transform()->position(c.from);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 6;
        agent->avoidOtherAreas = c.avoid;
        ASSERT_TRUE(agent->SetDestination(c.to));
        float nearest = 1e9f;
        for (int f = 0; agent->hasPath() && f < 2000; ++f) {
            Frames(1);
            const Vec3 p = go->transform()->position();
            nearest = std::min(nearest, std::hypot(p.x, p.z));
        }
        EXPECT_EQ(go->transform()->position(), c.to) << "it arrives";
        if (c.crosses) EXPECT_LT(nearest, 1.f);
        else EXPECT_GE(nearest, 1.5f) << "the whole disc is kept clear";
        Destroy(go);
    }
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(NavMeshFixture, TheAreaUnderAPoint) {
    ASSERT_TRUE(NavMesh::Build(ThreePatches()).ok());
    const struct {
        Vec3 p;
        int area;
    } cases[] = {{{-6, 0, 0}, 1}, {{0, 0, 1.4f}, 2}, {{6, 0, 0}, 3}, {{3, 0, 0}, 0}, {{0, 0, 4}, 0}, {{40, 0, 0}, -1}};
    // The agents' lookup, kept per point, answers alike, the first time and from its store.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            EXPECT_EQ(NavMesh::AreaAt(c.p), c.area) << c.p.x << " " << c.p.z;
            EXPECT_EQ(NavPathCache::AreaAt(c.p), c.area) << c.p.x << " " << c.p.z;
        }

    // Numbers outside 1 to 62 mark nothing, with one line each.
    NavMeshInput bad = ThreePatches();
    bad.areas[0].area = 0;
    bad.areas[2].area = kNavMaxArea + 1;
    ASSERT_TRUE(NavMesh::Build(bad).ok());
    EXPECT_EQ(NavMesh::AreaAt({-6, 0, 0}), 0);
    EXPECT_EQ(NavMesh::AreaAt({6, 0, 0}), 0);
    EXPECT_EQ(NavMesh::AreaAt({0, 0, 0}), 2);
    EXPECT_EQ(NavPathCache::AreaAt({-6, 0, 0}), 0) << "a new ground forgets the old one's areas";
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(NavMeshFixture, BadInputIsRefusedAndTheMeshBelongsToItsScene) {
    NavMeshInput empty;
    empty.groundMax = empty.groundMin;
    NavBuildResult r = NavMesh::Build(empty);
    EXPECT_EQ(r.status, NavBuildStatus::InvalidInput);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_EQ(warnings_.size(), 1u);

    NavMeshInput covered = WallWithGap();
    covered.boxes = {{{0, 1, 0}, {30, 2, 30}, 0}};
    EXPECT_EQ(NavMesh::Build(covered).status, NavBuildStatus::BuildFailed);

    ASSERT_TRUE(NavMesh::Build(WallWithGap()).ok());
    EXPECT_TRUE(NavMesh::IsBuilt());
    Engine::Get().SetActiveScene(Engine::Get().activeScene() + 1);  // the level was left
    EXPECT_FALSE(NavMesh::IsBuilt());
    // Agents of the next scene walk straight again, through where the wall was.
    GameObject* go = GameObject::Create("troop");
    go->transform()->position({-5, 0, -5});
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetDestination({-5, 0, 5});
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 10);
}

}  // namespace
}  // namespace qv
