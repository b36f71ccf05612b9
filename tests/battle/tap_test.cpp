/*
 * Plays touches through the camera onto buildings to check selecting, gathering and dispatching,
 * and who gets the tap when a skill is armed or a panel lies on top. Tap puts a finger down for
 * one frame and lifts it; the results are then read from the selection list in cm, the target in
 * data and the troop numbers of the buildings. The battle's end test stays active here, so the tap
 * tests keep an opponent's building on the field. The last test needs no camera and sets skill
 * flags directly to watch how troops react.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/camera.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace qv {
namespace {

using test::BattleTest;

// Taps on a small field seen from above, through the real pointer path: input, camera ray, building mask.
class TapTest : public BattleTest {
protected:
    Camera* cam = nullptr;

    void SetUp() override {
        BattleTest::SetUp();
        // Selecting a building puts a marker under it, which this plain object stands in for; the
        // tests count the markers in cm->eff.
        Resources::RegisterPrefab("effect/BasicZoneWhite", [] { return GameObject::Create("BasicZoneWhite"); });
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        c->transform()->position(Vec3(0, 30, 0));
        c->transform()->LookAt(Vec3(0), Vec3(0, 0, 1));
        cam = c->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 12;
    }

    void Tap(GameObject* b, int tapCount) {
        // Aims half a unit above the building's base, then projects that point to the screen so
        // that the ray has to find the building by itself.
        const Vec3 s = cam->WorldToScreenPoint(b->transform()->position() + Vec3(0, 0.5f, 0));
        InputFeed::TouchDown(0, Vec2(s.x, s.y), tapCount);
        Frames(1);
        InputFeed::TouchUp(0, Vec2(s.x, s.y));
        Frames(2);
    }
};

TEST_F(TapTest, TapsSelectAndADoubleTapGathersIntoTheTappedBuilding) {
    GameObject* b2 = Building(2, "barracks", kRedLayer, 5, 10, Vec3(-8, 0, 4));
    GameObject* b4 = Building(4, "castle", kRedLayer, 5, 10, Vec3(0, 0, 0));
    GameObject* b7 = Building(7, "stable", kRedLayer, 5, 10, Vec3(8, 0, -4));
    Building(9, "barracks", kYellowLayer, 1, 5, Vec3(8, 0, 6));  // keeps the battle going
    Frames(1);
    Tap(b2, 1);
    Tap(b7, 1);
    Tap(b4, 1);
    ASSERT_EQ(cm->generationLocationOld.size(), 3u);
    EXPECT_EQ(cm->eff.size(), 3u);
    EXPECT_EQ(data->targetSelected, b4);
    const double before = Arch(b4)->num;
    // The building is already selected, so the second tap has to treat it as the target and take
    // it out of the senders.
    Tap(b4, 2);
    EXPECT_TRUE(cm->generationLocationOld.empty());
    EXPECT_TRUE(cm->eff.empty());
    EXPECT_EQ(cm->hitName, "4");
    EXPECT_EQ(data->targetSelected, b4);
    // Half of the 10 troops leave each sender. The tolerance leaves room for growth during the
    // frames of the taps.
    EXPECT_NEAR(Arch(b2)->num, 5, 0.5);
    EXPECT_NEAR(Arch(b7)->num, 5, 0.5);
    EXPECT_NEAR(Arch(b4)->num, before, 0.5);  // the gathering building is not drained
    ASSERT_GE(cm->Troops(Team::red).size(), 2u);
    // Troops hang under the building they left, and their order in the list follows the order of
    // selection.
    EXPECT_EQ(cm->Troops(Team::red)[0]->transform()->parent(), b2->transform());
    EXPECT_EQ(cm->Troops(Team::red)[1]->transform()->parent(), b7->transform());
}

TEST_F(TapTest, ATapOnAnotherBuildingDispatchesOnceAndOnlyWithASelection) {
    GameObject* mine = Building(1, "barracks", kRedLayer, 5, 10, Vec3(-6, 0, 0));
    GameObject* foe = Building(2, "barracks", kYellowLayer, 1, 5, Vec3(6, 0, 0));
    Frames(1);
    // With nothing selected there is nobody to send, so the tap on an opponent must have no
    // effect.
    Tap(foe, 1);
    EXPECT_TRUE(cm->Troops(Team::red).empty());
    Tap(mine, 1);
    const Vec3 s = cam->WorldToScreenPoint(foe->transform()->position() + Vec3(0, 0.5f, 0));
    InputFeed::TouchDown(0, Vec2(s.x, s.y), 1);
    // A second dispatch during the hold would halve the number again, from 5 to 2.5, and fall
    // outside the tolerance below.
    Frames(10);  // held down: the first frame dispatches and clears the selection
    InputFeed::TouchUp(0, Vec2(s.x, s.y));
    Frames(1);
    EXPECT_NEAR(Arch(mine)->num, 5, 0.5);
    EXPECT_EQ(cm->hitName, "2");
    EXPECT_FALSE(data->targetSelected);
}

TEST_F(TapTest, ArmedLightningIgnoresThePlayersOwnBuildings) {
    GameObject* mine = Building(1, "barracks", kRedLayer, 5, 10, Vec3(-6, 0, 0));
    Building(2, "barracks", kYellowLayer, 1, 5, Vec3(6, 0, 0));
    Frames(1);
    // Arms the skill without a cast, so no cast phase or arming delay has to be waited out.
    skills->State(Skill::Lightning).armed = true;
    Tap(mine, 1);
    EXPECT_TRUE(skills->lightningAttack());
    EXPECT_TRUE(cm->generationLocationOld.empty());  // nothing else happens either
    EXPECT_NEAR(Arch(mine)->num, 10, 0.2);
}

TEST_F(TapTest, TheInterfaceOverABuildingTakesTheTapButNotAnArmedSkill) {
    GameObject* mine = Building(1, "barracks", kRedLayer, 5, 10, Vec3(-6, 0, 0));
    GameObject* foe = Building(2, "barracks", kYellowLayer, 1, 5, Vec3(6, 0, 0));
    Frames(1);
    // A panel over the whole screen, as the pause panel lies over the map.
    Screen::SetSize(1920, 1080);
    GameObject* panel = GameObject::Create("panel", GameObject::Create("Canvas")->AddComponent<Canvas>()->transform());
    auto* rt = panel->AddComponent<RectTransform>();
    // Anchors at both corners with no extra size stretch the panel over its whole parent, and the
    // Image gives the interface something to hit.
    rt->SetAnchors(Vec2(0), Vec2(1));
    rt->sizeDelta(Vec2(0));
    panel->AddComponent<Image>();
    // Lets the canvas take in the new panel before the first tap.
    Frames(1);
    Tap(mine, 1);
    EXPECT_TRUE(cm->generationLocationOld.empty());
    EXPECT_FALSE(data->targetSelected);

    skills->State(Skill::Lightning).armed = true;  // an armed skill acts before the interface is asked
    Tap(foe, 1);
    EXPECT_FALSE(skills->lightningAttack());
    EXPECT_LT(Arch(foe)->num, 0.1);  // struck to 0, then a few frames of growth

    // The same tap now selects, which proves that the panel alone had blocked it.
    panel->SetActive(false);
    Tap(mine, 1);
    EXPECT_EQ(cm->generationLocationOld.size(), 1u);
}

TEST_F(BattleTest, OpponentTroopsKeepTheirSpeedButAllStopDuringACast) {
    GameObject* home = Building(1, "stable", kYellowLayer, 1, 5, Vec3(0));
    GameObject* dst = Building(2, "stable", kRedLayer, 1, 5, Vec3(5, 0, 0));
    GameObject* foe = Troop("yellow", "cavalry-", home, dst);
    GameObject* mine = Troop("red", "cavalry-", dst, home);
    auto* foeAgent = foe->AddComponent<NavMeshAgent>();
    // A value that cavalry gets under no skill (3, 6 or 12), so any write to an opponent's speed
    // would show.
    foeAgent->speed = 4.5f;
    auto* myAgent = mine->AddComponent<NavMeshAgent>();
    mine->GetComponent<CharacterMovement>()->soldierType = SoldierType::cavalry;
    // Both states are set in the same frame: the new speed must be applied even though the cast
    // keeps the agent stopped.
    skills->State(Skill::Accelerate).isSkill = true;
    skills->isUseSkill = true;
    Frames(1);
    EXPECT_EQ(foeAgent->speed, 4.5f);
    EXPECT_EQ(myAgent->speed, 12.f);
    EXPECT_TRUE(foeAgent->isStopped);
    EXPECT_TRUE(myAgent->isStopped);
    skills->isUseSkill = false;
    skills->State(Skill::Invisible).isSkill = true;
    // The second child replaces a body that is showing, so the red troop's renderer is switched on
    // first. The opponent's is left as it was.
    mine->GetComponent<CharacterMovement>()->skinned->enabled(true);
    Frames(1);
    EXPECT_FALSE(myAgent->isStopped);
    EXPECT_TRUE(mine->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(foe->transform()->GetChild(1)->gameObject()->activeSelf());  // its body is still hidden
    // Frames that change nothing leave everything as it is; the next change still reaches the troops.
    Frames(3);
    EXPECT_TRUE(mine->transform()->GetChild(1)->gameObject()->activeSelf());
    skills->State(Skill::Invisible).isSkill = false;
    skills->State(Skill::Accelerate).isSkill = false;
    // Two skills end at once, and both the figure and the speed must return in this single frame.
    Frames(1);
    EXPECT_FALSE(mine->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(myAgent->speed, 6.f);
    Frames(3);
    skills->State(Skill::Invisible).isSkill = true;
    // After idle frames, a skill and a cast phase start together; neither change may hide the
    // other.
    skills->isUseSkill = true;
    Frames(1);
    EXPECT_TRUE(mine->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(myAgent->isStopped);
    EXPECT_TRUE(foeAgent->isStopped);
}

}  // namespace
}  // namespace qv
