// Battles that could never end, and buildings left in a wrong state: a troop sent into the building it
// stands in, a troop bounced between two invincible buildings, an army on the road when its side owns
// nothing, a building retaken in the frame it was captured, an upgrade button left on a captured building,
// and a garrison above its capacity that never settled on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ai_manager.h"
#include "battle_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace qv {
namespace {

using test::BattleTest;

TEST_F(BattleTest, TroopsSentIntoTheBuildingTheyStandInArrive) {
    struct Case {
        const char* name;
        bool invincibleTarget;
        bool invincibleHome;
    };
    // A selection captured by blue and then tapped as the target sends blue troops into it; a troop
    // bounced by an invincible building walks back to its invincible home. Either way it must arrive.
    const Case cases[] = {{"captured selection tapped as the target", false, false},
                          {"bounced back to an invincible home", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Populate();
        GameObject* home = Building(1, "barracks", kBlueLayer, 1, 6, Vec3(0));
        GameObject* other = Building(2, "barracks", kYellowLayer, 1, 6, Vec3(10, 0, 0));
        Frames(1);
        cm->result = BattleResult::win;  // no end test on this small field
        GameObject* troop = nullptr;
        if (!c.invincibleTarget) {
            troop = Troop("blue", "infantry-", home, home);
        } else {
            Arch(home)->isInvincible = true;
            Arch(other)->isInvincible = true;
            troop = Troop("blue", "infantry-", home, other);
            Arch(other)->Arrive(troop);  // bounced: heads home now
            ASSERT_EQ(troop->GetComponent<CharacterMovement>()->endPos, home->transform()->position());
        }
        cm->AddList(kBlueLayer, troop);
        const double before = Arch(home)->num;
        Arch(home)->Arrive(troop);
        EXPECT_TRUE(troop->IsPendingDestroy()) << "the troop is consumed";
        EXPECT_TRUE(cm->Troops(Team::blue).empty());
        EXPECT_DOUBLE_EQ(Arch(home)->num, before + 1) << "and reinforces its own building";
    }
}

TEST_F(BattleTest, ATroopLeavingItsBuildingForAnotherIsStillIgnoredThere) {
    GameObject* home = Building(1, "barracks", kRedLayer, 1, 6, Vec3(0));
    GameObject* target = Building(2, "barracks", kYellowLayer, 1, 6, Vec3(10, 0, 0));
    GameObject* troop = Troop("red", "infantry-", home, target);
    Arch(home)->Arrive(troop);
    EXPECT_FALSE(troop->IsPendingDestroy());
    EXPECT_DOUBLE_EQ(Arch(home)->num, 6);
}

TEST_F(BattleTest, AnArmyOnTheRoadKeepsTheBattleOpenWhenItsSideOwnsNothing) {
    GameObject* blue = Building(1, "castle", kBlueLayer, 1, 8, Vec3(0));
    GameObject* red = Building(2, "barracks", kRedLayer, 1, 0.5, Vec3(10, 0, 0));
    Frames(1);
    // Red sends its last troops out, then blue takes red's last building.
    GameObject* walking = Troop("red", "infantry-", red, blue);
    cm->AddList(kRedLayer, walking);
    Arch(red)->Arrive(Troop("blue", "Heavy-", blue, red));
    ASSERT_EQ(red->layer, kBlueLayer);
    Frames(2);
    EXPECT_EQ(cm->result, BattleResult::undecided) << "red still has an army walking";
    EXPECT_EQ(cm->Troops(Team::red).size(), 1u);
    Arch(blue)->num = 0.5;
    Arch(blue)->Arrive(walking);
    Frames(2);
    EXPECT_EQ(blue->layer, kRedLayer) << "the army takes the castle";
    EXPECT_NE(cm->result, BattleResult::lose);
}

TEST_F(BattleTest, ABuildingRetakenInTheFrameItWasCapturedKeepsAnOpponent) {
    GameObject* red = Building(1, "castle", kRedLayer, 1, 10, Vec3(-10, 0, 0));
    GameObject* yellow = Building(2, "barracks", kYellowLayer, 1, 0.5, Vec3(0));
    GameObject* green = Building(3, "castle", kGreenLayer, 1, 10, Vec3(10, 0, 0));
    yellow->AddComponent<AIManager>();
    Frames(1);
    cm->result = BattleResult::win;
    Arch(yellow)->Arrive(Troop("red", "Heavy-", red, yellow));
    ASSERT_EQ(yellow->layer, kRedLayer);
    Arch(yellow)->num = 0.5;
    Arch(yellow)->Arrive(Troop("green", "Heavy-", green, yellow));
    ASSERT_EQ(yellow->layer, kGreenLayer);
    Frames(1);
    AIManager* ai = yellow->GetComponent<AIManager>();
    ASSERT_NE(ai, nullptr) << "green's new building decides for green";
    EXPECT_FALSE(ai->IsPendingDestroy());
}

TEST_F(BattleTest, ACapturedBuildingLosesItsUpgradeButton) {
    GameObject* red = Building(1, "barracks", kRedLayer, 1, 10, Vec3(0));
    GameObject* blue = Building(2, "castle", kBlueLayer, 1, 10, Vec3(10, 0, 0));
    GameObject* button = nullptr;
    {
        Engine::BuildScope scope;
        GameObject* canvas = GameObject::Create("Canvas", red->transform());
        button = GameObject::Create("upgrade", canvas->transform());
        button->AddComponent<RectTransform>();
        Arch(red)->upgrade = button->AddComponent<Button>();
        button->SetActive(false);
    }
    Frames(2);
    cm->result = BattleResult::win;
    ASSERT_TRUE(button->activeSelf()) << "ten of ten soldiers: the player may upgrade";
    Arch(red)->num = 0.5;
    Arch(red)->Arrive(Troop("blue", "Heavy-", blue, red));
    ASSERT_EQ(red->layer, kBlueLayer);
    Arch(red)->num = 10;
    Frames(1);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(BattleTest, AGarrisonAboveItsCapacityDrainsToItExactlyAndStaysThere) {
    // Steps that do and do not divide the surplus: the garrison must never dip below the capacity and
    // must end on it, with the drain over, not wavering a step around it.
    for (const double dt : {1.0 / 60.0, 0.3}) {
        SCOPED_TRACE(dt);
        Engine::Get().Reset();
        Populate();
        GameObject* full = Building(1, "barracks", kYellowLayer, 2, 20, Vec3(0));
        GameObject* other = Building(2, "barracks", kYellowLayer, 1, 5, Vec3(10, 0, 0));
        Frames(1, dt);
        cm->result = BattleResult::win;
        Arch(full)->num = 20;
        Arch(full)->Arrive(Troop("yellow", "Heavy-", other, full));
        ASSERT_DOUBLE_EQ(Arch(full)->num, 22);
        double lowest = Arch(full)->num;
        for (int i = 0; i < static_cast<int>(4 / dt); ++i) {
            Frames(1, dt);
            lowest = std::min(lowest, Arch(full)->num);
        }
        EXPECT_EQ(lowest, 20.0);
        EXPECT_EQ(Arch(full)->num, 20.0);
        EXPECT_FALSE(Arch(full)->isSelf) << "the drain is over";
    }
}

}  // namespace
}  // namespace qv
