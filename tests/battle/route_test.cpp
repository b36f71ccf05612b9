/*
 * Checks how a troop gets its destination from the table of routes between numbered buildings, and
 * how fast red troops walk. The fixture builds four buildings and two filled routes; Send then
 * does what a dispatch needs, setting the troop and the target's number on cm before it calls
 * Route. The remaining pairs have empty routes, which exercise the straight walk and its log line.
 */
#include <gtest/gtest.h>

#include "battle/route.h"
#include "platform/core/log.h"
#include "battle_fixture.h"

namespace qv {
namespace {

using test::BattleTest;

class RouteTest : public BattleTest {
protected:
    WayPoints* wp = nullptr;
    // Indexed directly by building number, so slot 0 stays unused and numbers without a building
    // stay null. Send may only be given 1, 3, 12 or 23.
    GameObject* b[27] = {};

    void SetUp() override {
        BattleTest::SetUp();
        for (int id : {1, 3, 12, 23}) b[id] = Building(id, "barracks", kRedLayer, 1, 5, Vec3(id, 0, 0));
        Engine::BuildScope scope;
        wp = GameObject::Create("WayPoints")->AddComponent<WayPoints>();
        // Middle points off the buildings show which end a troop was sent to.
        wp->point("point312") = {b[3], GameObject::Create("mid"), b[12]};
        wp->point("point123") = {b[1], b[23]};
    }

    // Route takes the troop and the target from cm, not from its arguments, so both must be set
    // before the call. The result is the end point the troop was given.
    Vec3 Send(int from, int to) {
        GameObject* troop = Troop("red", "infantry-", b[from], b[to]);
        cm->character = troop;
        cm->hitName = std::to_string(to);
        cm->Route(b[from], b[from]->transform()->position());
        return troop->GetComponent<CharacterMovement>()->endPos;
    }
};

TEST_F(RouteTest, TableHoldsEveryPairUnderItsKey) {
    // 26 buildings make 26 x 25 / 2 = 325 pairs. Keys put the smaller number first, which keeps 3
    // and 12 ("312") apart from 1 and 23 ("123").
    EXPECT_EQ(wp->way.size(), 325u);
    EXPECT_EQ(wp->way.at("312").size(), 3u);
    EXPECT_EQ(wp->way.at("123").size(), 2u);
    EXPECT_TRUE(wp->way.at("2526").empty());
    EXPECT_EQ(WayPoints::Key(12, 3), "312");
}

TEST_F(RouteTest, DestinationFollowsTheKeyRule) {
    EXPECT_EQ(Send(3, 12), Vec3(12, 0, 0));
    EXPECT_EQ(cm->buildName, "312");
    // From 12 to 3 the forward key "123" names the route of 1 and 23; the backward key is used.
    EXPECT_EQ(Send(12, 3), Vec3(3, 0, 0));
    EXPECT_EQ(cm->buildName, "312");
    EXPECT_EQ(Send(1, 23), Vec3(23, 0, 0));
    EXPECT_EQ(cm->buildName, "123");
    // The forward key "231" belongs to no pair, so this one also falls back to the smaller number
    // first.
    EXPECT_EQ(Send(23, 1), Vec3(1, 0, 0));
}

TEST_F(RouteTest, MissingRouteWalksStraightToTheTarget) {
    // The table has an entry for 1 and 12, but it holds no points. An empty route must therefore
    // count as missing.
    GameObject* troop = Troop("red", "infantry-", b[1], b[12]);
    cm->character = troop;
    cm->hitName = "12";
    cm->Route(b[1], Vec3(1, 0, 0));
    auto* m = troop->GetComponent<CharacterMovement>();
    EXPECT_EQ(m->endPos, Vec3(12, 0, 0));
    EXPECT_EQ(m->targetLocation, Vec3(12, 0, 0));
    EXPECT_EQ(m->startPos, Vec3(1, 0, 0));
}

TEST_F(RouteTest, AStreamWithoutARouteLogsOneLineAndTheNextBattleLogsAgain) {
    int lines = 0;
    LogSink old = SetLogSink([&lines](LogLevel, const std::string& line) {
        if (line.find("no route between buildings") != std::string::npos) ++lines;
    });
    for (int i = 0; i < 5; ++i) Send(1, 12);
    Send(12, 1);  // the same pair the other way
    EXPECT_EQ(lines, 1);
    // A different pair gets its own line, so the log is limited per pair and not per battle.
    Send(3, 23);
    EXPECT_EQ(lines, 2);

    // A new battle has a new route holder.
    Engine::Get().Reset();
    // Reset drops the field, so the buildings and the route holder must be made again before Send
    // can use them.
    SetUp();
    Send(1, 12);
    EXPECT_EQ(lines, 3);
    // The sink refers to the local counter and must be replaced before this function returns.
    SetLogSink(old);
}

struct SpeedCase {
    SoldierType type;
    bool slowDown, accelerate;
    float speed;
};

TEST(CharacterMovementSpeed, RedTroopsFollowTheSkills) {
    // Acceleration doubles the base speed and slowing halves it; with both active slowing wins, so
    // cavalry goes 6, 12, 3 and 3.
    const SpeedCase cases[] = {
        {SoldierType::cavalry, false, false, 6}, {SoldierType::cavalry, false, true, 12},
        {SoldierType::cavalry, true, false, 3},  {SoldierType::cavalry, true, true, 3},
        {SoldierType::heavy, false, false, 3},   {SoldierType::leader, false, true, 6},
        {SoldierType::infantry, true, true, 1.5f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterMovement::RedSpeed(c.type, c.slowDown, c.accelerate), c.speed)
            << static_cast<int>(c.type) << c.slowDown << c.accelerate;
}

}  // namespace
}  // namespace qv
