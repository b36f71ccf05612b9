/*
 * Checks how a computer opponent picks targets, when it decides, and how it comes and goes as
 * buildings change hands. A test places buildings, adds the AIManager, then runs a frame of zero
 * length so that components start without garrisons growing. After that it either calls a single
 * decision method directly or advances time in fixed steps. Buildings are named by their id, which
 * is how a chosen target is recognised. Where chance is involved, the tests try several seeds or
 * accept either outcome.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/ai_manager.h"
#include "battle_fixture.h"
#include "platform/core/random.h"

namespace qv {
namespace {

using test::BattleTest;

class AITest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // These small fields have no winner to find: keep the end test away.
        cm->result = BattleResult::win;
    }
    // One frame of no time: every new component starts, nothing grows.
    static void StartAll() { Frames(1, 0); }

    AIManager* Opponent(GameObject* b) {
        // A building may already have an opponent, as a captured one does, so an existing
        // component is reused instead of adding a second.
        AIManager* ai = b->GetComponent<AIManager>();
        return ai ? ai : b->AddComponent<AIManager>();
    }
    // The layer has to be that of a colour, because the result of ColourOfLayer is dereferenced at
    // once.
    size_t TroopsOf(int layer) { return cm->Troops(*ColourOfLayer(layer)).size(); }
};

struct Neighbour {
    int layer;
    double num;
};
// Half the garrison is sent, rounded down, and the cases fit a limit of twice that number for the
// target. With 13 the building sends 6, so a neighbour must hold less than 12; with 1.0 it sends
// 0, and even an empty neighbour is not below 0.
struct AttackCase {
    const char* what;
    double garrison;
    std::vector<Neighbour> near;  // ids 2, 3, ... in this order, all within reach
    const char* target;           // "" when nothing qualifies
    double sent;
};

TEST_F(AITest, NeighbourAttackTakesTheFirstWeakBuildingOfAnotherSide) {
    const AttackCase cases[] = {
        {"13 sends 6, and 12 is not below 12", 13, {{kRedLayer, 12}, {kNeutralLayer, 11.9}}, "3", 6},
        {"5 sends 2", 5, {{kGreenLayer, 3.9}}, "2", 2},
        {"1.0 sends nothing, so nothing qualifies", 1.0, {{kRedLayer, 0}}, "", 0},
        {"the same colour is never attacked", 13, {{kYellowLayer, 0}, {kBlueLayer, 2}}, "3", 6},
        {"a weaker opponent of another colour is", 9, {{kGreenLayer, 7.9}}, "2", 4},
    };
    for (const auto& c : cases) {
        // Each case needs an empty scene, since the ids start at 1 again and the target is
        // identified by name.
        Engine::Get().Reset();
        SetUp();
        GameObject* self = Building(1, "barracks", kYellowLayer, 3, c.garrison);
        int id = 2;
        // The id grows only after the call is complete, so the neighbours stand at x = 3, 6 and so
        // on, within reach of 12.
        for (const auto& n : c.near) Building(id, "castle", n.layer, 3, n.num, Vec3(3.f * (id - 1), 0, 0)), ++id;
        AIManager* ai = Opponent(self);
        StartAll();
        const bool sent = ai->AttackNeighbour();
        EXPECT_EQ(sent, *c.target != 0) << c.what;
        if (!sent) {
            EXPECT_DOUBLE_EQ(Arch(self)->num, c.garrison) << c.what;
            EXPECT_EQ(TroopsOf(kYellowLayer), 0u) << c.what;
            continue;
        }
        EXPECT_EQ(ai->buildName, c.target) << c.what;
        EXPECT_DOUBLE_EQ(ai->numbers, c.sent) << c.what;
        // The whole number leaves the garrison at the moment of the order, although only one troop
        // is on the field yet: 13 - 6 = 7 remain.
        EXPECT_DOUBLE_EQ(Arch(self)->num, c.garrison - c.sent) << c.what;
        EXPECT_EQ(TroopsOf(kYellowLayer), 1u) << c.what << ": the leader goes at once";
    }
}

TEST_F(AITest, NeighboursAreThoseWithinTwelveWhenTheComponentStarts) {
    GameObject* self = Building(1, "barracks", kGreenLayer, 2, 10);
    Building(2, "castle", kRedLayer, 1, 0, Vec3(11.5f, 0, 0));
    // With a collider radius of 1 the near edge is still 13 away, so this one is out of reach
    // whether centres or edges are measured.
    Building(3, "castle", kRedLayer, 1, 0, Vec3(0, 0, 14));
    AIManager* ai = Opponent(self);
    // Neighbours are gathered when the component starts, so the buildings have to be in place
    // before this frame.
    StartAll();
    std::vector<std::string> names;
    for (auto& c : ai->colliders) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2"}));  // itself included, the far one not
}

TEST_F(AITest, PlayerAttackSearchesTheWholeMapInWinOrder) {
    GameObject* self = Building(1, "stable", kBlueLayer, 2, 9);  // sends 4
    Building(2, "castle", kRedLayer, 1, 8, Vec3(40, 0, 0));
    Building(3, "castle", kRedLayer, 1, 7.5, Vec3(60, 0, 0));
    Building(4, "castle", kRedLayer, 1, 1, Vec3(80, 0, 0));
    AIManager* ai = Opponent(self);
    StartAll();
    ASSERT_TRUE(ai->AttackPlayer());
    // Sending 4 sets the limit at 8. Building 2 holds exactly 8 and is passed over, 3 with 7.5 is
    // taken, and 4, though weaker, comes later in the order. All three are far beyond the
    // neighbour range.
    EXPECT_EQ(ai->buildName, "3");

    GameObject* lone = Building(5, "stable", kBlueLayer, 2, 1.0, Vec3(0, 0, 30));
    AIManager* weak = Opponent(lone);
    StartAll();
    EXPECT_FALSE(weak->AttackPlayer());
}

TEST_F(AITest, LevelOneOnlyEverUpgrades) {
    GameObject* self = Building(1, "barracks", kYellowLayer, 1, 8);
    // An empty neutral castle close by would be an easy target, so the test shows that level one
    // passes it up.
    Building(2, "castle", kNeutralLayer, 1, 0, Vec3(3, 0, 0));
    AIManager* ai = Opponent(self);
    StartAll();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        // Cleared on each pass so that every seed has to set it afresh. No frame runs inside the
        // loop, which is why the garrison is still 8 afterwards.
        Arch(self)->isUpgrade = false;
        ai->Decide();
        EXPECT_TRUE(Arch(self)->isUpgrade);
    }
    EXPECT_DOUBLE_EQ(Arch(self)->num, 8);
    EXPECT_EQ(TroopsOf(kYellowLayer), 0u);

    // Below half capacity, or at level 5, the attempt does nothing.
    Arch(self)->isUpgrade = false;
    Arch(self)->num = 4.9;
    ai->UpgradeAttempt();
    EXPECT_FALSE(Arch(self)->isUpgrade);
    Arch(self)->level = 5;
    Arch(self)->Level();
    // Far above the 4.9 refused a moment ago, so that the level is what this second refusal tests.
    Arch(self)->num = 50;
    ai->UpgradeAttempt();
    EXPECT_FALSE(Arch(self)->isUpgrade);
}

TEST_F(AITest, DecisionsComeAfterFifteenSecondsAndNeverBefore) {
    for (uint64_t seed : {3u, 17u, 99u}) {
        Engine::Get().Reset();
        SetUp();
        Random::Seed(seed);
        GameObject* self = Building(1, "barracks", kYellowLayer, 1, 0);
        AIManager* ai = Opponent(self);
        StartAll();
        double t = 0;
        float last = 0;
        // Time advances in quarter seconds, and a decision shows as the opponent's clock dropping
        // below its last reading. The limit of 30 s ends the loop if none is taken, and the upper
        // bound check then fails.
        while (t < 30) {
            Frames(1, 0.25);
            t += 0.25;
            if (ai->time < last) break;  // the clock restarted: a decision was taken
            last = ai->time;
        }
        EXPECT_GT(t, 15.0) << seed;
        EXPECT_LE(t, 19.25) << seed;
    }
}

TEST_F(AITest, WatchtowersNeverDecideButShowTheirFreezeMark) {
    GameObject* tower = Building(1, "pagoda", kGreenLayer, 2, 20);
    GameObject* shield = GameObject::Create("LightShield", tower->transform());
    shield->SetActive(false);
    AIManager* ai = Opponent(tower);
    StartAll();
    // 25 seconds, longer than the 19.25 within which other buildings decide, so a clock still at
    // zero means it does not run here.
    Frames(100, 0.25);
    EXPECT_FLOAT_EQ(ai->time, 0);
    ai->isFrozen = true;
    Frames(1);
    EXPECT_TRUE(shield->activeSelf());
}

TEST_F(AITest, AFrozenBuildingKeepsDecidingAndSending) {
    GameObject* self = Building(1, "barracks", kYellowLayer, 2, 13);
    Building(2, "castle", kRedLayer, 1, 0, Vec3(3, 0, 0));
    AIManager* ai = Opponent(self);
    ai->isFrozen = true;
    // The opponent and the building carry separate flags; both are set to show that neither holds
    // the decision back.
    Arch(self)->isFrozen = true;
    StartAll();
    // 77 frames of 0.25 s make 19.25 s, the latest moment a decision is due. The loop stops early
    // once the building has grown or a troop is out.
    for (int i = 0; i < 77 && Arch(self)->level == 2 && TroopsOf(kYellowLayer) == 0; ++i) Frames(1, 0.25);
    // By 19.25 s it has upgraded or attacked, whichever its draw chose.
    EXPECT_TRUE(Arch(self)->level == 3 || TroopsOf(kYellowLayer) > 0);
}

TEST_F(AITest, StreamSpreadsSidewaysAndStartsFromTheBuilding) {
    GameObject* self = Building(1, "blacksmith", kYellowLayer, 2, 8, Vec3(2, 0, 1));
    GameObject* target = Building(2, "castle", kRedLayer, 1, 0, Vec3(20, 0, 1));
    AIManager* ai = Opponent(self);
    StartAll();
    ASSERT_TRUE(ai->AttackPlayer());  // n = 4: the leader and three heavy troops
    // The leader appears at once and the others follow over time; 0.6 s is enough for all four to
    // be out.
    Frames(12, 0.05);
    ASSERT_EQ(cm->Troops(Team::yellow).size(), 4u);
    // Offsets along x from the building at x = 2, in the order of sending: the four troops are
    // expected at 2, 1.5, 2.5 and 2.
    const float offsets[4] = {0, -0.5f, 0.5f, 0};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* t = cm->Troops(Team::yellow)[i].get();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name.substr(0, 5), i == 0 ? "leade" : "Heavy");
        auto* m = t->GetComponent<CharacterMovement>();
        // The route's start is the building's own position, without the offset, so all troops of
        // the stream share one start and one end.
        EXPECT_EQ(m->startPos, Vec3(2, 0, 1));
        EXPECT_EQ(m->endPos, target->transform()->position());
        // Spawned at the offset; it may have walked since, but not sideways out of its lane.
        EXPECT_NEAR(t->transform()->position().x - (2 + offsets[i]), 0, 1e-4) << i;
    }
}

TEST_F(AITest, CapturesAddAndRemoveTheOpponent) {
    GameObject* home = Building(1, "castle", kYellowLayer, 1, 10);
    GameObject* b = Building(2, "barracks", kRedLayer, 1, 0.5, Vec3(4, 0, 0));
    Building(3, "castle", kGreenLayer, 1, 10, Vec3(4, 0, 10));
    Building(4, "castle", kGreenLayer, 1, 10, Vec3(4, 0, 20));
    StartAll();
    GameObject* t = Troop("yellow", "infantry-", home, b);
    // The arrival is reported by hand, so the troop need not walk. A garrison of 0.5 is small
    // enough for a single one to take the building.
    Arch(b)->Arrive(t);
    ASSERT_EQ(b->layer, kYellowLayer);
    AIManager* ai = b->GetComponent<AIManager>();
    ASSERT_TRUE(ai);
    // The component was added by the capture and needs a frame of its own to start and gather its
    // neighbours.
    StartAll();
    // Its neighbours are taken from the captured building's place.
    std::vector<std::string> names;
    for (auto& c : ai->colliders) names.push_back(c->gameObject()->name);
    // From (4, 0, 0) building 1 is 4 away and building 3 is 10, while building 4 at 20 is out of
    // reach.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3"}));

    GameObject* red = Building(5, "castle", kRedLayer, 1, 10, Vec3(-10, 0, 0));
    Arch(b)->Arrive(Troop("red", "infantry-", red, b));
    ASSERT_EQ(b->layer, kRedLayer);
    // The removal is looked for after one more frame, whereas the new component above was there
    // straight after the arrival.
    Frames(1, 0);
    EXPECT_FALSE(b->GetComponent<AIManager>());
}

}  // namespace
}  // namespace qv
