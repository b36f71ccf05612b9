/*
 * Sets up a small field, changes selection, target, income and a troop list directly on the shared
 * managers, and checks that the JSON from BattleStateJson reflects each change. The same test then
 * checks that WriteBattleState returns false and names the path when the folder does not exist.
 */
#include "battle/battle_state.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle_fixture.h"

namespace qv {
namespace {

using test::BattleTest;

TEST_F(BattleTest, StateListsBuildingsTroopsSelectionAndIncome) {
    EXPECT_EQ(nlohmann::json::parse(BattleStateJson())["buildings"].size(), 0u);
    GameObject* a = Building(3, "stable", kRedLayer, 2, 12, Vec3(-5, 0, 0));
    Building(12, "pagoda", kNeutralLayer, 1, 4, Vec3(5, 0, 0));
    Frames(1);
    cm->Select(a);
    data->targetSelected = a;
    cm->profit = 7;
    // Added after the frame that already decided the battle, so this blue troop is counted below
    // without undoing the win.
    cm->AddList(kBlueLayer, GameObject::Create("infantry-blue"));
    const auto j = nlohmann::json::parse(BattleStateJson());
    ASSERT_EQ(j["buildings"].size(), 2u);
    const auto& b = j["buildings"][0];
    EXPECT_EQ(b["id"], "3");
    EXPECT_EQ(b["kind"], "stable");
    EXPECT_EQ(b["team"], "red");
    EXPECT_EQ(b["level"], 2);
    EXPECT_EQ(b["capacity"], 20);
    EXPECT_NEAR(b["garrison"].get<double>(), 12, 0.1);
    EXPECT_EQ(j["buildings"][1]["team"], "neutral");
    EXPECT_EQ(j["troops"]["blue"], 1);
    EXPECT_EQ(j["troops"]["red"], 0);
    EXPECT_EQ(j["selection"], nlohmann::json::array({"3"}));
    EXPECT_EQ(j["targetSelected"], "3");
    EXPECT_EQ(j["income"], 7);
    EXPECT_EQ(j["result"], "win");  // no opponent on this field

    std::string error;
    EXPECT_FALSE(WriteBattleState("no/such/folder/state.json", error));
    EXPECT_EQ(error, "cannot write \"no/such/folder/state.json\"");
}

}  // namespace
}  // namespace qv
