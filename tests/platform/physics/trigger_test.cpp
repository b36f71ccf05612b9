#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

std::vector<std::string> g_events;

// Writes "self+other" on enter and "self-other" on exit.
struct Recorder : Component {
    void OnTriggerEnter(Collider* other) override { g_events.push_back(gameObject()->name + "+" + other->gameObject()->name); }
    void OnTriggerExit(Collider* other) override { g_events.push_back(gameObject()->name + "-" + other->gameObject()->name); }
};

// A building that takes in whatever enters it.
struct Consumer : Component {
    void OnTriggerEnter(Collider* other) override {
        if (other->gameObject()->name != "troop") return;
        g_events.push_back(gameObject()->name + " eats " + other->gameObject()->name);
        Destroy(other->gameObject());
    }
};

class Triggers : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
    static GameObject* Zone(const char* name, Vec3 pos, Vec3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->position(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        go->AddComponent<Recorder>();
        return go;
    }
    static GameObject* Walker(const char* name, Vec3 pos, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->position(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = 0.25f;
        s->isTrigger = trigger;
        go->AddComponent<Recorder>();
        return go;
    }
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(g_events);
        return out;
    }
    using Events = std::vector<std::string>;
};

TEST_F(Triggers, EnterAndExitOncePerOverlapOnBothObjects) {
    Zone("castle", {0, 0, 0}, {2, 2, 2});
    GameObject* troop = Walker("troop", {-3, 0, 0});
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // Walk through the castle in steps of 0.25: it touches from x = -1.25 to 1.25.
    std::vector<std::pair<int, Events>> seen;
    for (int step = 1; step <= 24; ++step) {
        troop->transform()->position({-3 + 0.25f * step, 0, 0});
        Frames(1);
        if (auto e = Take(); !e.empty()) seen.emplace_back(step, e);
    }
    std::vector<std::pair<int, Events>> expected = {{7, {"castle+troop", "troop+castle"}},
                                                    {18, {"castle-troop", "troop-castle"}}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Triggers, OnlyPairsWithATriggerReport) {
    Walker("a", {0, 0, 0});
    Walker("b", {0.1f, 0, 0});  // two solid troops overlap: nothing
    Walker("skirmisher", {0, 0.1f, 0}, true);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"a+skirmisher", "skirmisher+a", "b+skirmisher", "skirmisher+b"}));
    EXPECT_EQ(PhysicsWorld::Get().pairCount(), 2u);

    // Two triggers report to each other too, unless their layers are set to ignore each other.
    Walker("other-skirmisher", {0, 0.2f, 0}, true)->layer = 9;
    GameObject::Find("skirmisher")->layer = 8;
    Physics::IgnoreLayerCollision(8, 9);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"a+other-skirmisher", "other-skirmisher+a", "b+other-skirmisher",
                              "other-skirmisher+b"}));
    Physics::IgnoreLayerCollision(8, 9, false);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"skirmisher+other-skirmisher", "other-skirmisher+skirmisher"}));
}

TEST_F(Triggers, DestroyedOrSwitchedOffObjectsLeaveWithoutExit) {
    GameObject* tower = Zone("tower-range", {0, 0, 0}, {4, 2, 4});
    GameObject* doomed = Walker("doomed", {0, 0, 0});
    GameObject* hidden = Walker("hidden", {1, 0, 0});
    Frames(1);
    EXPECT_EQ(Take().size(), 4u);
    Ref<GameObject> kept = doomed;
    Destroy(doomed);
    hidden->SetActive(false);
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "no exit for a destroyed or switched-off object";
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(PhysicsWorld::Get().pairCount(), 0u);

    // Switched on again while inside: a fresh enter. A disabled collider leaves silently as well.
    hidden->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"tower-range+hidden", "hidden+tower-range"}));
    hidden->GetComponent<Collider>()->enabled(false);
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // And the trigger itself going away ends its pairs quietly for the objects inside.
    hidden->GetComponent<Collider>()->enabled(true);
    Frames(1);
    Take();
    Destroy(tower);
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers, PairsAndQueriesHoldWhileGoneCollidersLeaveGapsInACrowd) {
    // Among many colliders a few that go leave their places empty for a while: the pairs of the others
    // still end and begin as before, and queries still list the rest in registration order.
    Zone("castle", {0, 0, 0}, {2, 2, 2});
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(Walker("w", {50.f + static_cast<float>(i), 0, 0}));
        crowd.back()->name += std::to_string(i);
    }
    GameObject* doomed = Walker("doomed", {0.5f, 0, 0});
    GameObject* late = Walker("late", {0, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"castle+doomed", "doomed+castle", "castle+late", "late+castle"}));

    Destroy(crowd[3]);
    Destroy(crowd[7]);
    Destroy(doomed);
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "no exit for the destroyed one";
    std::vector<std::string> near;
    for (const Ref<Collider>& c : Physics::OverlapSphere({52, 0, 0}, 6)) near.push_back(c->gameObject()->name);
    EXPECT_EQ(near, (std::vector<std::string>{"w0", "w1", "w2", "w4", "w5", "w6", "w8"}));

    late->transform()->position({10, 0, 0});
    Walker("fresh", {0, 0.5f, 0});
    crowd[12]->GetComponent<Collider>()->enabled(false);
    crowd[13]->transform()->position({-0.5f, 0, 0});
    Frames(1);
    // In serial order: w13 came before late, fresh after both.
    EXPECT_EQ(Take(), (Events{"castle+w13", "w13+castle", "castle-late", "late-castle", "castle+fresh", "fresh+castle"}));
    EXPECT_EQ(PhysicsWorld::Get().pairCount(), 2u);
}

TEST_F(Triggers, ACallbackThatDestroysTheOtherStopsItsLaterCallbacks) {
    // A troop arrives at a building that consumes it while it also enters a tower's range in the same
    // frame: the tower never hears of it, and the troop gets nothing once it is doomed.
    GameObject* building = GameObject::Create("building");
    auto* box = building->AddComponent<BoxCollider>();
    box->size = Vec3(2);
    box->isTrigger = true;
    building->AddComponent<Consumer>();
    Zone("range", {0, 0, 0}, {6, 2, 6});
    Ref<GameObject> troop = Walker("troop", {5, 0, 0});
    Frames(1);
    Take();
    troop->transform()->position({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"building eats troop"}));
    EXPECT_EQ(troop, nullptr);
}

TEST_F(Triggers, CallbacksComeSortedAndRepeatable) {
    auto run = [&] {
        Engine::Get().Reset();
        g_events.clear();
        // Created in an order unlike their names; all overlaps begin in the same frame.
        GameObject* z2 = Zone("z2", {10, 0, 0}, {2, 2, 2});
        GameObject* w1 = Walker("w1", {50, 0, 0});
        GameObject* z1 = Zone("z1", {0, 0, 0}, {2, 2, 2});
        GameObject* w2 = Walker("w2", {50, 0, 0});
        Frames(1);
        w2->transform()->position({0, 0, 0});
        w1->transform()->position({10, 0, 0});
        Frames(1);
        (void)z1;
        (void)z2;
        return Take();
    };
    Events first = run();
    // Pairs in order of their colliders' registration: (z2, w1), then (z1, w2).
    EXPECT_EQ(first, (Events{"z2+w1", "w1+z2", "z1+w2", "w2+z1"}));
    EXPECT_EQ(run(), first);
}

// The grid must find exactly the pairs that testing every collider against every trigger finds, with
// triggers few or many (more than fit in one word of the grid's cells). Among the walkers are troops:
// spheres with a centre offset under a turned, scaled home that now and then moves, one that turns, one
// that grows, and a solid wall and floor that come between them in registration order.
TEST_F(Triggers, GridAgreesWithBruteForceOnAMovingCrowd) {
    auto run = [&](bool brute, int triggerEvery) {
        Engine::Get().Reset();
        g_events.clear();
        PhysicsWorld::Get().SetBruteForce(brute);
        Random::Seed(11);
        std::vector<GameObject*> movers, zones;
        for (int i = 0; i < 24; ++i) {
            const Vec3 at(Random::Range(-20.f, 20.f), 0, Random::Range(-20.f, 20.f));
            GameObject* z;
            if (i % 4 == 0) {
                z = Walker("zone", at, true);
                z->GetComponent<SphereCollider>()->radius = Random::Range(1.f, 4.f);
            } else {
                z = Zone("zone", at, Vec3(Random::Range(0.5f, 8.f), 2, Random::Range(0.5f, 8.f)));
            }
            z->name += std::to_string(i);
            z->transform()->eulerAngles({0, Random::Range(0.f, 90.f), 0});
            zones.push_back(z);
        }
        GameObject* home = GameObject::Create("home");
        home->transform()->SetLocalPositionAndRotation({3, 0, -2}, Euler(0, 25, 0));
        home->transform()->localScale(Vec3(1.3f));
        for (int i = 0; i < 300; ++i) {
            GameObject* w = Walker("w", {Random::Range(-25.f, 25.f), Random::Range(-1.f, 1.f), Random::Range(-25.f, 25.f)},
                                   i % triggerEvery == 0);
            w->name += std::to_string(i);
            if (i % 3 == 1) {
                w->transform()->SetParent(home->transform());
                w->GetComponent<SphereCollider>()->center = {0.1f, 0.2f, 0.3f};
            }
            if (i == 150) Zone("wall", {0, 0, 0}, {30, 1, 1})->GetComponent<BoxCollider>()->isTrigger = false;
            // ... and a floor under the whole crowd, as the ground is.
            if (i == 100) Zone("floor", {0, -1.5f, 0}, {80, 1, 80})->GetComponent<BoxCollider>()->isTrigger = false;
            // A troop that carries a volume of its own, which it never enters.
            if (i == 200) w->AddComponent<SphereCollider>()->isTrigger = true;
            movers.push_back(w);
        }
        for (int f = 0; f < 60; ++f) {
            for (size_t i = 0; i < movers.size(); ++i) {
                float a = 0.1f * static_cast<float>(i);
                movers[i]->transform()->Translate({0.3f * std::cos(a), 0, 0.3f * std::sin(a)});
            }
            // The volumes mostly stand still; now and then one moves, grows, or stops being a trigger.
            if (f % 7 == 3) zones[f % zones.size()]->transform()->Translate({4, 0, -3});
            if (f % 11 == 5) {
                GameObject* z = zones[(f + 5) % zones.size()];
                if (auto* box = z->GetComponent<BoxCollider>()) box->size *= 1.5f;
                else z->transform()->localScale(Vec3(1.5f));
            }
            if (f == 30) zones[2]->GetComponent<BoxCollider>()->isTrigger = false;
            if (f == 45) zones[2]->GetComponent<BoxCollider>()->isTrigger = true;
            // The troops' home moves, one troop turns; two come near a volume, where one grows into it
            // and the other's sphere is lifted into it.
            if (f % 13 == 6) home->transform()->Translate({-1, 0, 1.5f});
            if (f % 5 == 2) movers[4]->transform()->Rotate({0, 40, 0});
            const Vec3 volume = zones[0]->transform()->position();
            const float reach = zones[0]->GetComponent<SphereCollider>()->radius;
            if (f == 20) {
                movers[7]->transform()->position(volume + Vec3(reach + 1.5f, 0, 0));
                movers[7]->GetComponent<SphereCollider>()->radius = 3;
            }
            if (f == 25) {
                movers[13]->transform()->position(volume - Vec3(0, reach + 1, 0));
                movers[13]->GetComponent<SphereCollider>()->center = {0, 2, 0};
            }
            Frames(1);
        }
        PhysicsWorld::Get().SetBruteForce(false);
        return Take();
    };
    for (int triggerEvery : {10, 3}) {
        SCOPED_TRACE(triggerEvery);
        Events grid = run(false, triggerEvery);
        EXPECT_GT(grid.size(), 100u);
        EXPECT_EQ(grid, run(true, triggerEvery));
    }
}

}  // namespace
}  // namespace qv
