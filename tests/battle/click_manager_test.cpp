/*
 * Checks the manager that turns taps into marching troops, keeps each side's buildings and troops
 * in lists, and decides the end of the battle. Tests select source buildings, use Hit to name what
 * the tap lands on, and call Click or a skill method directly; Click sends the leaders at once and
 * later frames send the rest. The win and lose lists hold the player's and the opponents'
 * buildings, and together with the troop lists they settle the result.
 */
#include <gtest/gtest.h>

#include "battle/ai_manager.h"
#include "battle_fixture.h"
#include "platform/scene/scene_manager.h"

namespace qv {
namespace {

using test::BattleTest;

// Which of the four lists hold something, and the result that should follow. Both flags false
// means the battle goes on.
struct EndCase {
    const char* what;
    bool opponentBuilding, opponentTroop, playerBuilding, playerTroop;
    bool win, lose;
};

// The opponents are tested first, so a field with nobody left is a win and not a loss. A side with
// a walking troop but no building is still in the battle.
TEST_F(BattleTest, EndTestOrder) {
    const EndCase cases[] = {
        {"both sides empty is a win", false, false, false, false, true, false},
        {"only the player left", false, false, true, true, true, false},
        {"an opponent troop still walking", false, true, true, false, false, false},
        {"the player has a troop walking", true, false, false, true, false, false},
        {"the player has nothing", true, true, false, false, false, true},
        {"both still fighting", true, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        Engine::Get().Reset();
        SetUp();
        // Bare objects are enough, because the end test looks at whether the lists are empty and
        // not at what is in them.
        if (c.opponentBuilding) cm->lose.emplace_back(GameObject::Create("9"));
        if (c.opponentTroop) cm->Troops(Team::blue).emplace_back(GameObject::Create("infantry-blue"));
        if (c.playerBuilding) cm->win.emplace_back(GameObject::Create("1"));
        if (c.playerTroop) cm->Troops(Team::red).emplace_back(GameObject::Create("leader-red"));
        cm->WinOrLose();
        EXPECT_EQ(cm->isWin(), c.win) << c.what;
        EXPECT_EQ(cm->isLose(), c.lose) << c.what;
    }
}

TEST_F(BattleTest, ABattleCountsOnlyItsOwnSoldiersAndBuildings) {
    // What the last battle counted is still in the record when this one begins.
    data->defeatedSoldierNum = data->lostSoldiersNum = data->occupiedBuildingsNum = data->lostBuildingsNum = 7;
    GameObject* mine = Building(1, "barracks", kRedLayer, 1, 5, Vec3(-5, 0, 0));
    // Half a soldier, even with one frame of growth, stays below the 1 that an infantry troop
    // takes, so a single arrival captures it.
    GameObject* theirs = Building(2, "barracks", kYellowLayer, 1, 0.5, Vec3(5, 0, 0));
    // The counters are zeroed when the battle starts, during this first frame, and not when the
    // managers are created.
    Frames(1);
    EXPECT_EQ(data->defeatedSoldierNum, 0);
    EXPECT_EQ(data->lostSoldiersNum, 0);
    EXPECT_EQ(data->occupiedBuildingsNum, 0);
    EXPECT_EQ(data->lostBuildingsNum, 0);
    Arch(theirs)->Arrive(Troop("red", "infantry-", mine, theirs));
    EXPECT_EQ(data->lostSoldiersNum, 1);
    EXPECT_EQ(data->occupiedBuildingsNum, 1);
}

TEST_F(BattleTest, NeutralBuildingsDoNotHoldBackAWinOnTheFirstFrame) {
    std::vector<BattleResult> told;
    cm->onResult = [&told](BattleResult r) { told.push_back(r); };
    Building(1, "castle", kRedLayer, 1, 10);
    Building(2, "barracks", kNeutralLayer, 1, 10, Vec3(5, 0, 0));
    Frames(1);
    EXPECT_TRUE(cm->isWin());
    // The neutral building goes into neither list, which is why it cannot hold back the win.
    EXPECT_EQ(cm->win.size(), 1u);
    EXPECT_TRUE(cm->lose.empty());
    // The end test could succeed again on each of these frames; the callback must still have been
    // called once.
    Frames(3);
    EXPECT_EQ(told, std::vector<BattleResult>{BattleResult::win}) << "the result is told once";
}

TEST_F(BattleTest, ListsFollowTheLayerAndTagNames) {
    GameObject* t = GameObject::Create("infantry-green");
    cm->AddList(kGreenLayer, t);
    cm->AddList(kNeutralLayer, t);  // no list for the neutral side
    // A layer that belongs to no side is ignored, like the neutral one.
    cm->AddList(3, t);
    EXPECT_EQ(cm->Troops(Team::green).size(), 1u);
    // Removal goes by colour name. An unknown colour and a side that does not hold the troop both
    // leave the lists unchanged.
    cm->RemoveList("purple", t);
    cm->RemoveList("red", t);
    EXPECT_EQ(cm->Troops(Team::green).size(), 1u);
    cm->RemoveList("green", t);
    EXPECT_TRUE(cm->Troops(Team::green).empty());
}

// What one dispatch takes from a garrison, how many troops walk out, and what stays behind.
struct HalfCase {
    double garrison;
    double taken;
    size_t troops;  // the leader included: at least one, also when nothing was taken
    double kept;
};

TEST_F(BattleTest, DispatchTakesHalfRoundedToEven) {
    // Halves that fall midway go to the even number: 7 gives 3.5 and sends 4, 5 gives 2.5 and
    // sends 2, 13 gives 6.5 and sends 6. A garrison of 1 gives 0.5, which rounds to 0, yet the
    // leader still goes and nothing is deducted.
    const HalfCase cases[] = {{7, 4, 4, 3},     {5, 2, 2, 3},  {1, 0, 1, 1},
                              {0.5, 0, 1, 0.5}, {13, 6, 6, 7}, {3, 2, 2, 1}};
    for (const auto& c : cases) {
        Engine::Get().Reset();
        SetUp();
        GameObject* src = Building(1, "barracks", kRedLayer, 5, c.garrison, Vec3(-5, 0, 0));
        GameObject* dst = Building(2, "stable", kNeutralLayer, 1, 5, Vec3(5, 0, 0));
        Frames(1);
        // The frame let the garrison grow, and a small fraction above 5 would round to 3 instead
        // of 2.
        Arch(src)->num = c.garrison;
        cm->Select(src);
        Hit(dst);
        cm->Click();
        EXPECT_DOUBLE_EQ(Arch(src)->num, c.kept) << c.garrison;
        EXPECT_EQ(cm->numbers, c.taken) << c.garrison;
        // At one troop every three frames the longest stream, 6 troops, is out well within 60
        // frames; the pending-source list must then be empty again.
        Frames(60);
        EXPECT_EQ(cm->Troops(Team::red).size(), c.troops) << c.garrison;
        EXPECT_TRUE(cm->generationLocationOld.empty());
    }
}

TEST_F(BattleTest, StreamSpawnsOneTroopEveryThreeFramesAt60Fps) {
    GameObject* src = Building(1, "blacksmith", kRedLayer, 5, 8, Vec3(-5, 0, 0));
    GameObject* dst = Building(2, "castle", kYellowLayer, 1, 5, Vec3(5, 0, 0));
    Frames(1);
    Arch(src)->num = 8;  // 4 troops: a leader and three heavy ones
    cm->Select(src);
    Hit(dst);
    cm->Click();
    std::vector<size_t> counts;
    for (int f = 0; f < 12; ++f) {
        // Counted before the frame runs, so the first entry is the leader that Click itself sent.
        // The second troop shows up after three frames.
        counts.push_back(cm->Troops(Team::red).size());
        Frames(1);
    }
    const std::vector<size_t> expected = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(cm->Troops(Team::red)[0]->name, "leader-red");
    // The kind of the followers comes from the source building: a blacksmith sends heavy troops.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(cm->Troops(Team::red)[i]->name, "Heavy-red");
    EXPECT_EQ(cm->Troops(Team::red)[3]->transform()->parent(), src->transform());
    EXPECT_EQ(cm->hitName, "2");
}

TEST_F(BattleTest, StreamsFromSeveralSourcesStartTogether) {
    GameObject* a = Building(1, "barracks", kRedLayer, 5, 6, Vec3(-5, 0, 0));
    GameObject* b = Building(2, "stable", kRedLayer, 5, 6, Vec3(-5, 0, 5));
    GameObject* c = Building(3, "castle", kRedLayer, 5, 6, Vec3(-5, 0, -5));
    GameObject* t = Building(4, "barracks", kNeutralLayer, 1, 5, Vec3(5, 0, 0));
    Frames(1);
    for (GameObject* s : {a, b, c}) cm->Select(s);
    Hit(t);
    cm->Click();
    ASSERT_EQ(cm->Troops(Team::red).size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cm->Troops(Team::red)[i]->name, "leader-red");
    Frames(3);
    EXPECT_EQ(cm->Troops(Team::red).size(), 6u);
    // Each wave follows the order of selection, so index 3 is from the barracks and index 4 from
    // the stable.
    EXPECT_EQ(cm->Troops(Team::red)[4]->name, "cavalry-red");
}

struct MarkerCase {
    const char* level;
    const char* marker;
    float height;
};

// The name of the loaded scene is the level number that picks the marker: up to 20 the plain one
// close to the ground, from 21 the other one, set higher at 0.8.
TEST_F(BattleTest, SelectionMarkerFollowsTheLevelNumber) {
    const MarkerCase cases[] = {{"20", "BasicZoneWhite", 0.1f}, {"21", "BasicZoneWhite 1", 0.8f}, {"35", "BasicZoneWhite 1", 0.8f}};
    for (const auto& c : cases) {
        Engine::Get().Reset();
        SceneManager::SetScene(50, c.level, [this] { Populate(); });
        ASSERT_TRUE(SceneManager::LoadScene(50));
        Frames(1);
        for (const char* path : {"effect/BasicZoneWhite", "effect/BasicZoneWhite 1"}) {
            // Dropping the 7 characters of "effect/" leaves the object name. The lambda copies it,
            // since it runs after this loop variable is gone.
            const std::string name = std::string(path).substr(7);
            Resources::RegisterPrefab(path, [name] { return GameObject::Create(name); });
        }
        GameObject* b = Building(3, "castle", kRedLayer, 1, 5, Vec3(2, 0, -1));
        Frames(1);
        cm->Select(b);
        ASSERT_TRUE(cm->effect) << c.level;
        EXPECT_EQ(cm->effect->name, c.marker) << c.level;
        EXPECT_EQ(cm->effect->transform()->position(), Vec3(2, c.height, -1)) << c.level;
        EXPECT_EQ(cm->effect->transform()->parent(), b->transform()) << c.level;
        cm->Select(b);  // selected already: no second marker
        EXPECT_EQ(cm->eff.size(), 1u) << c.level;
    }
}

TEST_F(BattleTest, LightningHalvesAWatchtowerAndEmptiesACastle) {
    GameObject* tower = Building(1, "pagoda", kYellowLayer, 1, 9, Vec3(0));
    GameObject* castle = Building(2, "castle", kBlueLayer, 3, 30, Vec3(5, 0, 0));
    Resources::RegisterPrefab("effect/fx_magic_lightning_falling_blue", [] { return GameObject::Create("bolt"); });
    skills->State(Skill::Lightning).armed = true;
    Hit(tower);
    cm->Light();
    EXPECT_DOUBLE_EQ(Arch(tower)->num, 4.5);
    EXPECT_FALSE(skills->lightningAttack());
    // The bolt is attached to the struck building, so it is looked up among that building's
    // children.
    EXPECT_NE(tower->transform()->Find("bolt"), nullptr);
    // The skill is no longer armed here, yet the call still strikes: Light clears the flag but
    // does not depend on it.
    Hit(castle);
    cm->Light();
    EXPECT_EQ(Arch(castle)->num, 0);
    EXPECT_EQ(castle->layer, kBlueLayer);  // lightning never captures
}

// One tap target serves both skills. Freezing has to mark the opponent's component as well as the
// building, because they act separately; each skill clears its own armed flag once used.
TEST_F(BattleTest, FrozenAndInvincibleMarkTheTappedBuilding) {
    GameObject* b = Building(1, "barracks", kGreenLayer, 1, 5);
    auto* ai = b->AddComponent<AIManager>();
    skills->State(Skill::Frozen).armed = skills->State(Skill::Invincible).armed = true;
    Hit(b);
    cm->Frozen();
    cm->Invincible();
    EXPECT_TRUE(ai->isFrozen);
    EXPECT_TRUE(Arch(b)->isFrozen);
    EXPECT_TRUE(Arch(b)->isInvincible);
    EXPECT_FALSE(skills->frozenAttack());
    EXPECT_FALSE(skills->invincibleAttack());
}

}  // namespace
}  // namespace qv
