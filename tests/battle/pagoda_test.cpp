/*
 * Checks how a watchtower lists troops in range, picks a target, fires on an interval, and how its
 * projectiles kill. Troops come in through Enter, called by hand or by the trigger volume, and go
 * through Exit, Forget or a hit; SelectRole chooses among those left in role. A projectile carries
 * its target and the tower that fired it, so a hit can clear the troop from the tower's list and
 * from cm's. Tests start with a frame of zero time, which starts the components without moving any
 * clock.
 */
#include <gtest/gtest.h>

#include "battle/ai_manager.h"
#include "battle/bullet_move.h"
#include "battle/pagoda.h"
#include "battle_fixture.h"

namespace qv {
namespace {

using test::BattleTest;

// Adds towers, walkers and a fireball prefab to the battle fixture. Its towers have no range
// collider, so troops are in range when a test calls Enter, whatever their distance.
class PagodaTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Resources::RegisterPrefab("effect/CFX3_Fireball_A", [] { return GameObject::Create("CFX3_Fireball_A"); });
        // These small fields have no winner to find: keep the end test away.
        cm->result = BattleResult::win;
    }

    // A watchtower building with its range child, as the level scene makes it.
    Pagoda* Tower(int id, int layer, Vec3 pos = Vec3(0), float interval = 1) {
        // The tower component sits on the range child and not on the building itself, so tests
        // reach the building through the parent transform.
        GameObject* b = Building(id, "pagoda", layer, 1, 10, pos);
        Engine::BuildScope scope;
        GameObject* range = GameObject::Create("range", b->transform());
        range->tag = "pagoda";
        GameObject::Create("firePos", range->transform())->transform()->localPosition(Vec3(0, 2, 0));
        auto* p = range->AddComponent<Pagoda>();
        p->interval = interval;
        // The manager's list holds the range object, not the building.
        cm->pagoda.emplace_back(range);
        return p;
    }
    // Makes a troop at a position and lists it under its colour's side, but does not tell any
    // tower about it. By default all walkers of one colour share a name, which the tests on
    // leaving and on hits make use of.
    GameObject* Walker(const std::string& colour, Vec3 at, const std::string& name = "") {
        GameObject* t = MakeTroop(colour, name.empty() ? "infantry-" + colour : name);
        t->transform()->position(at);
        cm->AddList(LayerMask::NameToLayer(colour), t);
        return t;
    }
    static size_t Count(const std::vector<Ref<GameObject>>& v) { return v.size(); }
};

// Who touches the range, told by tag, and whether the tower should list it.
struct EnterCase {
    const char* what;
    int towerLayer;
    const char* tag;
    bool invisible;
    bool added;
};

TEST_F(PagodaTest, RangeKeepsOnlyTroopsItMayShoot) {
    const EnterCase cases[] = {
        {"own team", kYellowLayer, "yellow", false, false},
        {"another opponent", kYellowLayer, "green", false, true},
        {"the player", kYellowLayer, "red", false, true},
        {"the player while invisible", kYellowLayer, "red", true, false},
        {"an opponent while the player is invisible", kRedLayer, "blue", true, true},
        {"a building", kYellowLayer, "castle", false, false},
        {"another watchtower", kYellowLayer, "pagoda", false, false},
        {"the ground", kYellowLayer, "ground", false, false},
        {"neutral tower, red", kNeutralLayer, "red", false, true},
        {"neutral tower, yellow", kNeutralLayer, "yellow", false, true},
    };
    for (const auto& c : cases) {
        Engine::Get().Reset();
        SetUp();
        Pagoda* p = Tower(1, c.towerLayer);
        skills->State(Skill::Invisible).isSkill = c.invisible;
        Frames(1, 0);
        // An object with nothing but a tag, which shows that the tag alone decides.
        GameObject* t = GameObject::Create("thing");
        t->tag = c.tag;
        p->Enter(t);
        // The second call must not list the same object twice, so the size stays at 1 at most.
        p->Enter(t);
        EXPECT_EQ(p->role.size(), c.added ? 1u : 0u) << c.what;
    }
}

// The one test that goes through real trigger volumes. The radii add up to 4.2, so the troop is
// outside at 10 and inside at 3; each frame of zero time is enough to notice the change.
TEST_F(PagodaTest, TroopsComeAndGoThroughTheRangeVolume) {
    Pagoda* p = Tower(1, kYellowLayer);
    {
        Engine::BuildScope scope;
        auto* sphere = p->gameObject()->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 4;
    }
    GameObject* t = Walker("red", Vec3(10, 0, 0));
    auto* body = t->AddComponent<SphereCollider>();
    body->isTrigger = true;
    body->radius = 0.2f;
    Frames(1, 0);
    EXPECT_TRUE(p->role.empty());
    t->transform()->position(Vec3(3, 0, 0));
    Frames(1, 0);
    EXPECT_EQ(p->role.size(), 1u);
    t->transform()->position(Vec3(10, 0, 0));
    Frames(1, 0);
    EXPECT_TRUE(p->role.empty());
}

TEST_F(PagodaTest, AimsAtTheNearestAndTheLatestOfEquals) {
    Pagoda* p = Tower(1, kYellowLayer);
    Frames(1, 0);
    GameObject* far = Walker("red", Vec3(6, 0, 0));
    GameObject* nearA = Walker("red", Vec3(0, 0, 2));
    GameObject* nearB = Walker("red", Vec3(-2, 0, 0));
    GameObject* tooFar = Walker("red", Vec3(1500, 0, 0));
    // The order of entry decides the tie: nearA and nearB are both 2 units away, and nearB comes
    // later, so it wins.
    for (GameObject* t : {far, nearA, nearB, tooFar}) p->Enter(t);
    EXPECT_EQ(p->SelectRole(), nearB);
    // After a selection, contrast holds the distance to the chosen troop.
    EXPECT_FLOAT_EQ(p->contrast, 2);
    p->Forget(nearB);
    p->Forget(nearA);
    EXPECT_EQ(p->SelectRole(), far);
    p->Forget(far);
    // The distant troop is still listed; it is just not eligible as a target.
    EXPECT_EQ(p->SelectRole(), nullptr);  // beyond 1000 units
}

TEST_F(PagodaTest, LeavingByNameDropsTheTarget) {
    Pagoda* p = Tower(1, kGreenLayer);
    Frames(1, 0);
    GameObject* a = Walker("red", Vec3(1, 0, 0));
    GameObject* b = Walker("red", Vec3(3, 0, 0));
    p->Enter(a);
    p->Enter(b);
    Frames(1, 0);
    ASSERT_EQ(p->targetRole, a);
    p->Exit(b);  // same template name as the target
    // The target itself did not leave, but names are compared, so the tower lets go of it and has
    // to aim again. One of the two entries remains.
    EXPECT_FALSE(p->targetRole);
    EXPECT_EQ(p->role.size(), 1u);
    GameObject* own = Walker("green", Vec3(1, 0, 0));
    // Put into the list directly, since Enter would refuse a troop of the tower's own colour.
    p->role.emplace_back(own);
    p->Exit(own);  // its own team's leaving is ignored
    EXPECT_EQ(p->role.size(), 2u);
}

// Two frames of 0.25 seconds make up the 0.5 second interval: the first picks the target and
// starts the count, the second fires.
TEST_F(PagodaTest, FiresOnTheIntervalAndAHitRemovesTheTroopEverywhere) {
    Pagoda* p = Tower(1, kYellowLayer, Vec3(0), 0.5f);
    Frames(1, 0);
    GameObject* t = Walker("red", Vec3(4, 0, 0));
    p->Enter(t);
    Frames(1, 0.25);  // aims, 0.25 s towards the shot
    EXPECT_EQ(Count(cm->Troops(Team::red)), 1u);
    Frames(1, 0.25);  // fires
    GameObject* fired = GameObject::Find("CFX3_Fireball_A");
    ASSERT_TRUE(fired);
    BulletMove* shot = fired->GetComponent<BulletMove>();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->target, t);
    EXPECT_EQ(shot->script, p);
    // The projectile starts at firePos and has not moved yet in the frame that made it.
    EXPECT_EQ(fired->transform()->position(), Vec3(0, 2, 0));
    // From height 2 to a troop 4 units away is about 4.47 units, or 0.22 seconds of flight. The
    // 0.4 seconds run here cover that and end before another interval has passed.
    Frames(20, 0.02);  // 4.5 units at 20 a second
    EXPECT_TRUE(cm->Troops(Team::red).empty());
    EXPECT_TRUE(p->role.empty());
    EXPECT_FALSE(GameObject::Find("infantry-red"));
    EXPECT_FALSE(GameObject::Find("CFX3_Fireball_A"));
}

TEST_F(PagodaTest, SeveralProjectilesAtOneTroopKillItOnce) {
    Pagoda* p = Tower(1, kBlueLayer);
    Frames(1, 0);
    GameObject* t = Walker("green", Vec3(0, 0, 0));
    // Same side and same name as the victim, so its survival shows that a hit removes the very
    // object and not whatever shares its name.
    GameObject* other = Walker("green", Vec3(30, 0, 0));
    p->Enter(t);
    std::vector<Ref<GameObject>> shots;
    for (float d : {2.f, 3.f, 6.f}) {
        GameObject* s = GameObject::Create("shot");
        s->transform()->position(Vec3(0, 0, -d));
        auto* m = s->AddComponent<BulletMove>();
        m->target = t;
        m->script = p;
        shots.emplace_back(s);
    }
    // In 0.16 seconds a projectile covers 3.2 units. The one that started 6 units away cannot have
    // arrived, so it is gone because its target is.
    Frames(8, 0.02);  // the first arrives after 0.075 s
    EXPECT_FALSE(p->role.size());
    ASSERT_EQ(cm->Troops(Team::green).size(), 1u);
    EXPECT_EQ(cm->Troops(Team::green)[0], other);
    for (auto& s : shots) EXPECT_FALSE(s) << "every projectile is gone once its target is";
}

TEST_F(PagodaTest, AProjectileLivesThreeSeconds) {
    Pagoda* p = Tower(1, kBlueLayer);
    Frames(1, 0);
    GameObject* t = Walker("green", Vec3(100, 0, 0));
    GameObject* s = GameObject::Create("shot");
    auto* m = s->AddComponent<BulletMove>();
    m->target = t;
    m->script = p;
    Ref<GameObject> shot(s);
    // 11 frames of 0.25 seconds are 2.75 seconds, or 55 units at 20 a second; the twelfth frame
    // reaches 3 seconds, still well short of the target at 100.
    Frames(11, 0.25);
    ASSERT_TRUE(shot);
    EXPECT_GT(glm::distance(shot->transform()->position(), Vec3(0)), 50.f);  // it flew, short of the target
    Frames(1, 0.25);
    EXPECT_FALSE(shot);
    EXPECT_EQ(cm->Troops(Team::green).size(), 1u);
}

TEST_F(PagodaTest, AFrozenOpponentTowerIdlesUntilThePlayerTakesIt) {
    Pagoda* p = Tower(1, kYellowLayer, Vec3(0), 0.5f);
    GameObject* building = p->transform()->parent()->gameObject();
    // The freeze is set on the opponent's component, which the capture below removes along with
    // it.
    building->AddComponent<AIManager>()->isFrozen = true;
    Arch(building)->num = 0.5;
    Frames(1, 0);
    GameObject* t = Walker("red", Vec3(100, 0, 0));
    p->Enter(t);
    // This is 2.5 seconds, time for five shots at this interval, yet the tower neither aims nor
    // fires.
    Frames(10, 0.25);
    EXPECT_FALSE(p->targetRole);
    EXPECT_FALSE(GameObject::Find("CFX3_Fireball_A"));

    // Captured by the player: the opponent and its freeze go, and the tower fires for the player.
    GameObject* home = Building(2, "castle", kRedLayer, 1, 10, Vec3(-5, 0, 0));
    Arch(building)->Arrive(Troop("red", "infantry-", home, building));
    ASSERT_EQ(building->layer, kRedLayer);
    // At 100 units the flight takes about 5 seconds, so the fireball is still there when Find
    // looks for it.
    GameObject* foe = Walker("green", Vec3(100, 0, 5));
    p->Enter(foe);
    // A frame of zero time lets the removal of the opponent finish before the clock runs; the 0.75
    // seconds after it exceed one interval.
    Frames(1, 0);
    Frames(3, 0.25);
    EXPECT_TRUE(GameObject::Find("CFX3_Fireball_A"));
}

TEST_F(PagodaTest, ACapturedTowerChangesSidesAtOnce) {
    Pagoda* p = Tower(1, kYellowLayer);
    GameObject* building = p->transform()->parent()->gameObject();
    Arch(building)->num = 0.5;
    Frames(1, 0);
    GameObject* home = Building(2, "castle", kRedLayer, 1, 10, Vec3(-5, 0, 0));
    // Listed while the tower is still yellow. A capture does not clear the list, so this troop
    // stays a target for its own side's tower.
    GameObject* early = Walker("red", Vec3(50, 0, 0), "leader-red");
    p->Enter(early);
    Arch(building)->Arrive(Troop("red", "infantry-", home, building));
    ASSERT_EQ(building->layer, kRedLayer);
    // Nearer than the early troop, 40 units against 50, so SelectRole would choose it if it had
    // been listed.
    GameObject* late = Walker("red", Vec3(40, 0, 0));
    p->Enter(late);
    ASSERT_EQ(p->role.size(), 1u);  // the new owner's troops are not shot...
    EXPECT_EQ(p->SelectRole(), early);  // ...but one already listed still is
    p->Enter(Walker("yellow", Vec3(60, 0, 0)));
    EXPECT_EQ(p->role.size(), 2u);  // and the old owner's now are
}

}  // namespace
}  // namespace qv
