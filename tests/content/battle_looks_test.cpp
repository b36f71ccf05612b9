// The battle's looks on a small field: what a drawn battle shows of a selection, a dispatch, a
// capture and an upgrade, and that a battle nobody sees makes none of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/character_movement.h"
#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "battle/skill_manager.h"
#include "content/building_models.h"
#include "content/building_reaction.h"
#include "content/level_scene.h"
#include "content/selection_ring.h"
#include "content/troop_walk.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/store/store.h"
#include "shell/ui_manager.h"
#include "support/store_fixture.h"

namespace qv::content {
namespace {

// Builds a three-building field, drawn or not, and drives the battle through its own click and
// arrival calls, so the looks are seen as results of play. Pointers into a field, cm included,
// belong to the latest LoadField and must be fetched again after another one.
class BattleLooks : public test::StoreTest {
protected:
    // Drawing and the time scale belong to the whole process, and tests here change both, so they
    // are put back for whichever test runs next.
    void TearDown() override {
        StoreTest::TearDown();
        Engine::Get().SetDrawing(true);
        Time::timeScale(1);
    }
    void LoadField(bool drawn) {
        Engine::Get().SetDrawing(drawn);
        // Static because the scene's builder holds its address and runs from LoadScene, not here;
        // a local would be gone if the scene were built again after this returns.
        static LevelData field;
        field = LevelData{};
        field.number = 7;
        field.ground = Vec2(40, 16);
        // Red on the left, neutral in the middle, yellow on the right. The tests find these by
        // their ids as object names.
        field.buildings = {{1, "castle", "red", 1, 10, Vec2(-12, 0)},
                           {2, "barracks", "neutral", 1, 2, Vec2(0, 0)},
                           {3, "barracks", "yellow", 1, 8, Vec2(12, 0)}};
        SceneManager::SetScene(41, "7", [] { BuildLevelScene(&field); });
        ASSERT_TRUE(SceneManager::LoadScene(41));
        Frames(2);
        UIManager::uiManager->ClickStart();
        cm = ClickManager::_ClickManager.get();
        ASSERT_NE(cm, nullptr);
    }
    // The id must exist on the field: the result of Find is used without a check.
    GameObject* Building(const char* id) const { return cm->build->transform()->Find(id)->gameObject(); }
    ClickArchitecture* Arch(const char* id) const { return Building(id)->GetComponent<ClickArchitecture>(); }
    // A missing object, renderer or material gives Clear instead of a crash, so a colour check
    // fails with a readable message.
    static Color MaterialColour(const char* object) {
        GameObject* go = GameObject::Find(object);
        const MeshRenderer* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
        return r && r->material ? r->material->color : Color::Clear();
    }
    // Leaves alpha out, because these looks fade and pulse while keeping their team's colour.
    static bool SameHue(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    }
    // Plays the two clicks of an order without a pointer: the source is selected directly, then
    // the target's collider is put in hit, where Click looks for what was pointed at.
    void Dispatch(const char* from, const char* to) {
        cm->Select(Building(from));
        cm->hit.collider = Building(to)->GetComponent<Collider>();
        cm->Click();
    }
    // Makes a red troop on the spot and hands it straight to Arrive, so a capture needs no march
    // and no collision. The start far to the left gives the troop a direction of travel.
    void ArriveRed(const char* id) {
        GameObject* b = Building(id);
        GameObject* troop = Instantiate("Role/red/infantry-red", b->transform()->position());
        auto* move = troop->GetComponent<CharacterMovement>();
        move->startPos = Vec3(-100, 0, 0);
        move->endPos = b->transform()->position();
        Arch(id)->Arrive(troop);
    }
    ClickManager* cm = nullptr;
};

TEST_F(BattleLooks, OnlyADrawnBattleWatchesItsBuildingsAndDrawsItsDispatches) {
    // The undrawn round comes first, so nothing left over from a drawn field can be found in it.
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        LoadField(drawn);
        for (const char* id : {"1", "2", "3"})
            EXPECT_EQ(Building(id)->GetComponent<BuildingReaction>() != nullptr, drawn) << id;
        EXPECT_EQ(static_cast<bool>(cm->onDispatch), drawn);
        Dispatch("1", "3");
        Frames(1);
        EXPECT_EQ(GameObject::Find("dispatchLine") != nullptr, drawn);
        if (drawn) {
            EXPECT_TRUE(SameHue(MaterialColour("dispatchLine"), TeamColor("red")));
            // Thirty frames are half a second, so this waits a second and a half.
            Frames(90);
            EXPECT_EQ(GameObject::Find("dispatchLine"), nullptr) << "the line fades and is gone";
        }
    }
}

TEST_F(BattleLooks, ASelectionRingWearsItsOwnersColourAndPulsesWhileThePlayIsPaused) {
    LoadField(false);  // the ring is the selection itself: every battle has it
    cm->Select(Building("1"));
    Frames(1);
    GameObject* marker = cm->effect.get();
    ASSERT_NE(marker, nullptr);
    const auto* ring = marker->GetComponent<SelectionRing>();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->material(), nullptr);
    EXPECT_TRUE(ring->material()->overlay) << "drawn over the model";
    EXPECT_TRUE(SameHue(ring->material()->color, TeamColor("red")));
    // Another owner (a capture while selected): the ring takes the new colour.
    Building("1")->layer = 9;
    // Layer 9 is yellow. Only the layer was changed, so the ring has to read its owner again on a
    // later frame and not just when it is made.
    Frames(1);
    EXPECT_TRUE(SameHue(ring->material()->color, TeamColor("yellow")));
    // Paused, the ring still beats: its strength and size move within their bounds.
    Time::timeScale(0);
    // Each bound starts at the far end, so the first sample replaces it.
    float lo = 1, hi = 0, smallest = 1e9f, largest = 0;
    // One second of frames. With the time scale at 0 the scaled clock stands still, so the pulse
    // must run on unscaled time to move at all.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lo = std::min(lo, ring->material()->color.a);
        hi = std::max(hi, ring->material()->color.a);
        smallest = std::min(smallest, marker->transform()->localScale().x);
        largest = std::max(largest, marker->transform()->localScale().x);
    }
    EXPECT_GT(hi - lo, 0.15f);
    EXPECT_LE(hi, 1.f);
    EXPECT_GT(largest / smallest, 1.05f);
    // Together with the line above: the size swings by more than 5 but less than 10 percent.
    EXPECT_LT(largest / smallest, 1.1f);
}

TEST_F(BattleLooks, WhereFramesAreDrawnTheSelectedPlateWearsAHaloThatGoesWithTheMarker) {
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        LoadField(drawn);
        cm->Select(Building("1"));
        Frames(2);
        Transform* canvas = Building("1")->transform()->Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        Transform* halo = canvas->Find("selectionHalo");
        ASSERT_EQ(halo != nullptr, drawn);
        // Without a halo there is nothing to compare, and the checks below would follow a null
        // pointer.
        if (!drawn) continue;
        Transform* plate = canvas->Find("frame");
        // Siblings are drawn in order, so a lower index lies behind.
        EXPECT_LT(halo->GetSiblingIndex(), plate->GetSiblingIndex()) << "drawn behind the plate";
        const Vec2 plateSize = plate->gameObject()->GetComponent<RectTransform>()->sizeDelta();
        const Vec2 haloSize = halo->gameObject()->GetComponent<RectTransform>()->sizeDelta();
        EXPECT_GT(haloSize.x, plateSize.x);
        EXPECT_GT(haloSize.y, plateSize.y);
        cm->ClearMarkers();
        Frames(2);
        EXPECT_EQ(canvas->Find("selectionHalo"), nullptr) << "gone with the marker";
    }
}

TEST_F(BattleLooks, ACaptureBurstsAndRaisesTheNewOwnersFlagAsTheOldOneComesDown) {
    LoadField(true);
    // Small enough for a single arriving soldier to take the building; layer 8 below is red.
    Arch("2")->num = 0.5;
    ArriveRed("2");
    ASSERT_EQ(Building("2")->layer, 8) << "captured";
    Frames(1);
    for (const char* part : {"captureRing", "captureFlash", "captureSpark", "capturePole", "captureFlag", "captureFlagOld"}) {
        GameObject* go = GameObject::Find(part);
        ASSERT_NE(go, nullptr) << part;
        EXPECT_EQ(go->GetComponentInChildren<Collider>(), nullptr) << part << ": a look, not a body";
    }
    EXPECT_TRUE(SameHue(MaterialColour("captureFlag"), TeamColor("red")));
    EXPECT_TRUE(SameHue(MaterialColour("captureFlagOld"), TeamColor("neutral")));
    EXPECT_TRUE(SameHue(MaterialColour("captureRing"), TeamColor("red")));
    // Measured after one frame, so the 2 units asked for below are climbed within the following
    // second.
    const float startY = GameObject::Find("captureFlag")->transform()->position().y;
    Frames(60);
    EXPECT_GT(GameObject::Find("captureFlag")->transform()->position().y, startY + 2) << "the new flag went up";
    EXPECT_EQ(GameObject::Find("captureFlagOld"), nullptr) << "the old one came down and went";
    Frames(120);
    for (const char* part : {"captureRing", "captureSpark", "capturePole", "captureFlag"})
        EXPECT_EQ(GameObject::Find(part), nullptr) << part << " is gone";
}

TEST_F(BattleLooks, AnUpgradedBuildingRisesIntoItsNewModelAndSettlesExactly) {
    LoadField(true);
    ClickArchitecture* castle = Arch("1");
    castle->num = 9;
    castle->Upgrade();
    Frames(2);
    ASSERT_EQ(castle->level, 2);
    // The models are children in order of level: child 1 is level 2, child 2 is level 3.
    Transform* model = Building("1")->transform()->GetChild(1);
    ASSERT_TRUE(model->gameObject()->activeSelf());
    EXPECT_LT(model->localPosition().y, -0.1f) << "it starts below its place";
    EXPECT_NE(GameObject::Find("upgradeRing"), nullptr);
    float highest = -1;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The peak has to be caught frame by frame, since the overshoot is over by the time the
        // model rests.
        highest = std::max(highest, model->localPosition().y);
    }
    EXPECT_GT(highest, 0.f) << "a touch past its place on the way";
    // Exact equality means the rise must end by setting the place, not by coming close to it.
    EXPECT_EQ(model->localPosition(), Vec3(0)) << "and at rest exactly in it";

    // A capture in the middle of a rise leaves the model in its place.
    castle->num = 12;
    castle->Upgrade();
    // Few enough frames that the model is still below its place, which the check after it makes
    // sure of.
    Frames(3);
    Transform* level3 = Building("1")->transform()->GetChild(2);
    ASSERT_LT(level3->localPosition().y, 0.f);
    // Again less than one soldier, this time a yellow one coming from the right.
    castle->num = 0.2;
    GameObject* yellow = Instantiate("Role/yellow/infantry-yellow", Building("1")->transform()->position());
    auto* move = yellow->GetComponent<CharacterMovement>();
    move->startPos = Vec3(100, 0, 0);
    move->endPos = Building("1")->transform()->position();
    castle->Arrive(yellow);
    ASSERT_EQ(Building("1")->layer, 9);
    Frames(1);
    // The level 3 model must not stay sunk where the rise was cut off, or it would stand too low
    // when shown again.
    EXPECT_EQ(level3->localPosition(), Vec3(0));
    EXPECT_EQ(Building("1")->transform()->GetChild(0)->localPosition(), Vec3(0));
}

TEST_F(BattleLooks, WalkingTroopsShowTheirStepsOnDrawnFramesAndRestWhenTheyStand) {
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        LoadField(drawn);
        Dispatch("1", "3");
        Frames(2);
        ASSERT_FALSE(cm->Troops(Team::red).empty());
        GameObject* troop = cm->Troops(Team::red).front().get();
        ASSERT_NE(troop, nullptr);
        Transform* body = troop->transform()->GetChild(0);
        const TroopWalk* walk = body->gameObject()->GetComponent<TroopWalk>();
        ASSERT_NE(walk, nullptr);
        ASSERT_EQ(troop->GetComponent<CharacterMovement>()->skinned.get(), walk) << "the walk is the body's look";
        // The same object seen as a plain renderer: walkPhase is what gets drawn, phase is the
        // walk's own count, and the test needs both to tell resting from forgetting.
        const MeshRenderer* look = walk;
        // Half a second of walking: the phase shown is the walk's, within a turn, and it goes through
        // more than a full step (half a turn) in small advances.
        float last = look->walkPhase, travelled = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            const float shown = look->walkPhase;
            EXPECT_EQ(shown, drawn ? walk->phase : 0.f);
            EXPECT_GE(shown, 0.f);
            EXPECT_LT(shown, 6.2831853f);
            // Adding a turn before fmod keeps the advance positive across the wrap: from 6.2 to
            // 0.1 counts as about 0.18, not -6.1. This holds while a frame advances by less than a
            // full turn.
            travelled += std::fmod(shown - last + 6.2831853f, 6.2831853f);
            last = shown;
            EXPECT_EQ(body->localPosition(), Vec3(0)) << "the shader poses the body, its transform rests";
            EXPECT_EQ(body->localRotation(), QuatIdentity());
        }
        // 3.2 is just over half a turn, which is about 3.14.
        if (drawn) EXPECT_GT(travelled, 3.2f);
        else EXPECT_EQ(walk->phase, 0) << "a battle nobody sees keeps no steps";
        // A cast stops every troop: the body shows the rest, the walk keeps its phase.
        SkillManager::_skillManager->isUseSkill = true;
        Frames(2);
        EXPECT_EQ(look->walkPhase, 0);
        const float kept = walk->phase;
        Frames(1);
        EXPECT_EQ(walk->phase, kept);
        EXPECT_EQ(look->walkPhase, 0);
        // Released before the next round, so its troops are free to walk.
        SkillManager::_skillManager->isUseSkill = false;
    }
}

}  // namespace
}  // namespace qv::content
