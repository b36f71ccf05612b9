/*
 * Checks what a building does with arriving troops and with passing time: reinforcement, damage,
 * capture, upgrade, income and growth. Several tests place buildings, run one frame so that cm
 * sorts them into its lists, set num again by hand, and then call Arrive directly instead of
 * walking a troop there. Results are read from the building and from the shared cm and data
 * counters. The order matters, because a frame run after num is set lets garrisons grow and spoils
 * exact comparisons.
 */
#include <gtest/gtest.h>

#include "battle/ai_manager.h"
#include "battle_fixture.h"
#include "platform/core/time.h"

namespace qv {
namespace {

using test::BattleTest;

// One row of the arrival table. The troop's side comes from troopColour and its kind from prefix,
// and both are compared with the building's layer and kind to choose the rule that applies.
struct ArrivalCase {
    const char* what;
    const char* kind;
    int buildingLayer;
    const char* troopColour;
    const char* prefix;
    bool shield;
    double expected;  // garrison after one arrival at 10
};

// The arrival table: castles take half of friendly troops and two-part hostile damage; shields halve
// the losses of the player's buildings only; heavy troops are known by name.
const ArrivalCase kArrivals[] = {
    {"friendly heavy at a castle", "castle", kRedLayer, "red", "Heavy-", false, 11},
    {"friendly heavy elsewhere", "barracks", kRedLayer, "red", "Heavy-", false, 12},
    {"friendly troop at a castle", "castle", kYellowLayer, "yellow", "infantry-", false, 10.5},
    {"friendly leader elsewhere", "stable", kRedLayer, "red", "leader-", false, 11},
    {"hostile heavy at a castle", "castle", kRedLayer, "blue", "Heavy-", false, 8},
    {"hostile heavy at a shielded castle", "castle", kRedLayer, "blue", "Heavy-", true, 9},
    {"hostile heavy elsewhere", "blacksmith", kRedLayer, "green", "Heavy-", false, 8},
    {"hostile heavy elsewhere, shielded", "blacksmith", kRedLayer, "green", "Heavy-", true, 9},
    {"hostile troop at a castle", "castle", kRedLayer, "yellow", "cavalry-", false, 8.5},
    {"hostile troop at a shielded castle", "castle", kRedLayer, "yellow", "cavalry-", true, 9.25},
    {"hostile troop elsewhere", "pagoda", kRedLayer, "yellow", "infantry-", false, 9},
    {"hostile troop elsewhere, shielded", "pagoda", kRedLayer, "yellow", "infantry-", true, 9.5},
    {"the shield guards only the player", "castle", kYellowLayer, "red", "infantry-", true, 8.5},
    {"a neutral building fights everyone", "stable", kNeutralLayer, "red", "Heavy-", false, 8},
};

TEST_F(BattleTest, ArrivalTable) {
    int id = 1;
    for (const auto& c : kArrivals) {
        skills->State(Skill::Shield).isSkill = c.shield;
        // The troop needs a start that is not the building under test, since a troop still leaving
        // its own building is ignored. Side and garrison of this one play no part.
        GameObject* home = Building(20, "barracks", kNeutralLayer, 1, 0, Vec3(-10, 0, 0));
        GameObject* b = Building(id++, c.kind, c.buildingLayer, 2, 10, Vec3(5, 0, 0));
        GameObject* troop = Troop(c.troopColour, c.prefix, home, b);
        Arch(b)->Arrive(troop);
        // No frame runs between creation and arrival, so nothing has grown and the comparison can
        // be exact. For example, a hostile cavalry troop costs a castle 1.5 (10 to 8.5), and the
        // shield halves that to 0.75 (9.25).
        EXPECT_DOUBLE_EQ(Arch(b)->num, c.expected) << c.what;
        EXPECT_TRUE(troop->IsPendingDestroy()) << c.what;
    }
}

// Arrive is called for every building a troop touches, so it must tell a destination from a
// crossing. A friendly troop counts only where it is heading, and it is neither consumed nor added
// anywhere else.
TEST_F(BattleTest, TroopsLeavingOrPassingThroughAreIgnored) {
    GameObject* home = Building(1, "barracks", kRedLayer, 1, 5, Vec3(-5, 0, 0));
    GameObject* mid = Building(2, "barracks", kRedLayer, 1, 5, Vec3(0, 0, 0));
    GameObject* far = Building(3, "barracks", kYellowLayer, 1, 5, Vec3(5, 0, 0));
    GameObject* troop = Troop("red", "infantry-", home, far);
    Arch(home)->Arrive(troop);  // leaving its own building
    Arch(mid)->Arrive(troop);   // a friend passing through
    EXPECT_EQ(Arch(home)->num, 5);
    EXPECT_EQ(Arch(mid)->num, 5);
    EXPECT_FALSE(troop->IsPendingDestroy());
    // A hostile troop fights at any building it crosses.
    GameObject* foe = Troop("yellow", "infantry-", far, home);
    Arch(mid)->Arrive(foe);
    EXPECT_EQ(Arch(mid)->num, 4);
}

TEST_F(BattleTest, CastleOfThreeFallsToTheSecondOfTwoInfantry) {
    GameObject* home = Building(1, "barracks", kRedLayer, 1, 10, Vec3(-5, 0, 0));
    GameObject* castle = Building(2, "castle", kYellowLayer, 1, 3, Vec3(5, 0, 0));
    Frames(1);
    // The frame above lets the castle grow by a fraction, so the garrison is put back to exactly 3
    // before the two hits of 1.5 each.
    Arch(castle)->num = 3;
    Arch(castle)->Arrive(Troop("red", "infantry-", home, castle));
    EXPECT_DOUBLE_EQ(Arch(castle)->num, 1.5);
    EXPECT_EQ(castle->layer, kYellowLayer);
    Arch(castle)->Arrive(Troop("red", "infantry-", home, castle));
    // The second hit brings 1.5 down to 0, and reaching 0 is enough for a capture. The new owner
    // starts with an empty garrison.
    EXPECT_EQ(castle->layer, kRedLayer);
    EXPECT_EQ(Arch(castle)->num, 0);
}

TEST_F(BattleTest, PlayerCaptureMovesListsCountersStrengthAndOpponent) {
    GameObject* home = Building(1, "castle", kRedLayer, 1, 10, Vec3(-5, 0, 0));
    GameObject* target = Building(2, "barracks", kYellowLayer, 3, 0.4, Vec3(5, 0, 0));
    target->AddComponent<AIManager>();
    Frames(1);  // the first frame sorts the buildings into the lists
    ASSERT_EQ(cm->lose.size(), 1u);
    // Strength is 10 per building level: level 3 gives yellow 30, level 1 gives red 10.
    EXPECT_EQ(cm->SideOf(Team::yellow).strength, 30);
    EXPECT_EQ(cm->SideOf(Team::red).strength, 10);
    Arch(target)->num = 0.4;
    GameObject* troop = Troop("red", "infantry-", home, target);
    // The troop is listed by hand because Troop does not do it here; the empty red list checked
    // below then shows that Arrive took it out.
    cm->AddList(kRedLayer, troop);
    Arch(target)->Arrive(troop);

    EXPECT_EQ(target->layer, kRedLayer);
    EXPECT_TRUE(cm->lose.empty());
    ASSERT_EQ(cm->win.size(), 2u);
    EXPECT_EQ(cm->win[1], target);
    EXPECT_TRUE(cm->Troops(Team::red).empty());
    EXPECT_EQ(data->occupiedBuildingsNum, 1);
    EXPECT_EQ(data->lostSoldiersNum, 1);
    // A capture resets the building to level 1, so its capacity falls to 10 and red gains 10
    // strength, not the 30 that yellow loses.
    EXPECT_EQ(Arch(target)->level, 1);
    EXPECT_EQ(Arch(target)->total, 10);
    EXPECT_EQ(cm->profit, 20);  // a level-3 building is worth 20 coins
    EXPECT_EQ(cm->SideOf(Team::yellow).strength, 0);
    EXPECT_EQ(cm->SideOf(Team::red).strength, 20);
    EXPECT_EQ(cm->totalNum, 20);
    // The opponent's component is removed with the end of a frame, so its absence can only be
    // checked after one more.
    Frames(1);
    EXPECT_EQ(target->GetComponent<AIManager>(), nullptr);
}

TEST_F(BattleTest, OpponentCaptureOfThePlayerAndBetweenOpponents) {
    GameObject* mine = Building(1, "stable", kRedLayer, 2, 0.5, Vec3(-5, 0, 0));
    GameObject* yellow = Building(2, "barracks", kYellowLayer, 3, 0.5, Vec3(5, 0, 0));
    GameObject* green = Building(3, "barracks", kGreenLayer, 1, 10, Vec3(0, 0, 5));
    Frames(1);
    Arch(mine)->num = 0.5;
    Arch(yellow)->num = 0.5;
    Arch(mine)->Arrive(Troop("green", "infantry-", green, mine));
    EXPECT_EQ(mine->layer, kGreenLayer);
    EXPECT_TRUE(cm->win.empty());
    EXPECT_EQ(cm->lose.size(), 3u);
    EXPECT_EQ(data->lostBuildingsNum, 1);
    // The attacker that dies in taking the player's building counts as a defeated soldier, the
    // mirror of lostSoldiersNum when the player attacks.
    EXPECT_EQ(data->defeatedSoldierNum, 1);
    EXPECT_NE(mine->GetComponent<AIManager>(), nullptr);
    // The level-2 building is worth 10 coins; the level-3 one captured below adds 20, which makes
    // 30.
    EXPECT_EQ(cm->profit, 10);

    Arch(yellow)->Arrive(Troop("green", "infantry-", green, yellow));
    EXPECT_EQ(yellow->layer, kGreenLayer);
    EXPECT_EQ(cm->profit, 30);  // the player's income takes opponents' captures too
    EXPECT_EQ(cm->lose.size(), 3u);
    // Yellow's loss to green leaves the player's own loss counter alone.
    EXPECT_EQ(data->lostBuildingsNum, 1);
}

TEST_F(BattleTest, UpgradeHalvesTheGarrisonAndACaptureLaterRestoresThatHalf) {
    GameObject* home = Building(1, "barracks", kRedLayer, 1, 10, Vec3(-5, 0, 0));
    GameObject* b = Building(2, "castle", kRedLayer, 4, 30, Vec3(5, 0, 0));
    Frames(1);
    Arch(b)->num = 30;
    // Read before the upgrade so that the check below sees just the gain of one level, 10.
    const float before = cm->SideOf(Team::red).strength;
    Arch(b)->Upgrade();
    EXPECT_TRUE(Arch(b)->isUpgrade);
    Frames(1);
    EXPECT_EQ(Arch(b)->level, 5);
    EXPECT_EQ(Arch(b)->total, 50);
    // Half of 30 is 15; the tolerance covers what grows during the frame after the upgrade.
    EXPECT_NEAR(Arch(b)->num, 15, 0.05);
    // The halved garrison is also stored in cm under the building's name. The capture further down
    // reads it back.
    EXPECT_EQ(cm->number.at("2"), 15);
    EXPECT_EQ(cm->SideOf(Team::red).strength, before + 10);
    // The building's child objects are its looks by level, child index being level minus one, so
    // level 5 shows child 4 and hides child 3.
    EXPECT_FALSE(b->transform()->GetChild(3)->gameObject()->activeSelf());
    EXPECT_TRUE(b->transform()->GetChild(4)->gameObject()->activeSelf());

    Arch(b)->num = 0.5;
    GameObject* foe = Building(3, "barracks", kBlueLayer, 1, 10, Vec3(0, 0, 5));
    Arch(b)->Arrive(Troop("blue", "infantry-", foe, b));
    EXPECT_EQ(b->layer, kBlueLayer);
    // Without an earlier upgrade a captured building starts at 0, as the castle test shows; here
    // it gets the stored 15. Its level is back to 1, so child 0 is shown.
    EXPECT_EQ(Arch(b)->num, 15);
    EXPECT_TRUE(b->transform()->GetChild(0)->gameObject()->activeSelf());
    (void)home;
}

// The invincible check comes before the friend-or-foe rules: even a reinforcing troop is turned
// round, with startPos and endPos swapped, and the garrison stays as it was.
TEST_F(BattleTest, InvincibleBuildingSendsEveryTroopBack) {
    GameObject* home = Building(1, "barracks", kRedLayer, 1, 10, Vec3(-5, 0, 0));
    GameObject* b = Building(2, "barracks", kRedLayer, 1, 4, Vec3(5, 0, 0));
    Arch(b)->isInvincible = true;
    GameObject* troop = Troop("red", "infantry-", home, b);
    Arch(b)->Arrive(troop);
    auto* m = troop->GetComponent<CharacterMovement>();
    EXPECT_FALSE(troop->IsPendingDestroy());
    EXPECT_EQ(m->startPos, b->transform()->position());
    EXPECT_EQ(m->endPos, home->transform()->position());
    EXPECT_EQ(Arch(b)->num, 4);
}

// The coins the player should hold after a building of this kind and level has stood for the given
// seconds.
struct IncomeCase {
    const char* kind;
    int level;
    float seconds;
    float coins;
};

TEST_F(BattleTest, PlayerIncomeByKindAndLevel) {
    const IncomeCase cases[] = {
        {"barracks", 2, 5.1f, 1}, {"barracks", 1, 12, 0},  {"castle", 1, 2.6f, 1},
        {"castle", 5, 2.6f, 20},  {"castle", 3, 5.3f, 10}, {"stable", 5, 10, 0},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh field, so coins earned in one do not add to the next.
        Engine::Get().Reset();
        SetUp();
        GameObject* b = Building(1, c.kind, kRedLayer, c.level, 1, Vec3(0));
        // Truncation could drop a frame, so one is added: 12 seconds run as 721 frames.
        Frames(static_cast<int>(c.seconds * 60) + 1);
        EXPECT_EQ(cm->profit, c.coins) << c.kind << " level " << c.level;
        (void)b;
    }
}

TEST_F(BattleTest, GrowthCapsAndDrainsBackAndFrozenOrTowersDoNotGrow) {
    GameObject* full = Building(1, "barracks", kRedLayer, 2, 20, Vec3(0));
    GameObject* frozen = Building(2, "barracks", kYellowLayer, 1, 3, Vec3(5, 0, 0));
    GameObject* tower = Building(3, "pagoda", kNeutralLayer, 1, 3, Vec3(-5, 0, 0));
    GameObject* growing = Building(4, "stable", kNeutralLayer, 1, 3, Vec3(0, 0, 5));
    Arch(frozen)->isFrozen = true;
    Frames(1);
    Arch(full)->num = 20;
    Arch(full)->Arrive(Troop("red", "infantry-", growing, full));
    // An arrival may lift the garrison above its capacity of 20; growth alone stops there.
    EXPECT_DOUBLE_EQ(Arch(full)->num, 21);
    Frames(30);
    // The surplus drains at one soldier a second: 30 frames take 21 to 20.5, and the next 60 would
    // take off more than remains, so it stops at 20.
    EXPECT_NEAR(Arch(full)->num, 20.5, 0.02);
    Frames(60);
    EXPECT_NEAR(Arch(full)->num, 20, 0.02);
    EXPECT_EQ(Arch(frozen)->num, 3);
    EXPECT_EQ(Arch(tower)->num, 3);
    // One soldier a second over 1 + 30 + 60 = 91 frames, or 3 + 91/60, about 4.52.
    EXPECT_NEAR(Arch(growing)->num, 3 + 91 / 60.0, 1e-4);
}

}  // namespace
}  // namespace qv
