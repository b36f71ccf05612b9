// The territory's rules: which decorations a level shows, the top levels, and stored levels held
// within what the territory can reach.
#include "progress/territory.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace qv {
namespace {

using territory::Kind;

// Pins the territory's level rules with tables of worked values. The decoration and top-level
// checks hand kind and level straight to the rules, while the stored-level checks write an integer
// under a building's key and read it back through ReadLevel or GarrisonBonus. Store is shared
// static state, so each test opens it in memory and empties it first; a leftover key would change
// a bonus that expects an unset one.
class TerritoryRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Store::DeleteAll();
    }
    void TearDown() override { Store::Close(); }
};

// The newest decoration shown is child level + 1, while older ones drop out at certain levels.
// Castle 26 still shows 17 and not yet 28; at 27, child 28 appears, 17 goes and 18 stays.
TEST_F(TerritoryRulesTest, ALevelShowsItsDecorationsLessThoseItsBuildingOutgrew) {
    const struct {
        Kind kind;
        int level;
        std::vector<int> shown, hidden;
    } cases[] = {
        {Kind::Barracks, 0, {0, 1}, {2, 3}},
        {Kind::Barracks, 6, {0, 7}, {8}},
        {Kind::Barracks, 7, {1, 8}, {0, 9}},
        {Kind::Barracks, 16, {9, 17}, {0, 8}},
        {Kind::Barracks, 32, {26, 33}, {0, 8, 17, 25, 34}},
        {Kind::Blacksmith, 6, {1, 7}, {0}},
        {Kind::Blacksmith, 38, {8, 22, 32, 39}, {0, 7, 21, 31}},
        {Kind::Castle, 26, {17, 27}, {0, 8, 28}},
        {Kind::Castle, 27, {18, 28}, {0, 8, 17}},
        {Kind::Castle, 34, {29, 35}, {28}},
        {Kind::Stable, 13, {8, 14}, {0, 7}},
        {Kind::Stable, 31, {32}, {0, 7, 14, 25}},
        {Kind::Tower, 35, {25, 36}, {0, 8, 17, 37}},
        {Kind::Tower, 36, {37}, {25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(territory::Info(c.kind).key) + " level " + std::to_string(c.level));
        for (int child : c.shown) EXPECT_TRUE(territory::DecorationShown(c.kind, c.level, child)) << child;
        for (int child : c.hidden) EXPECT_FALSE(territory::DecorationShown(c.kind, c.level, child)) << child;
    }
}

// Tower shows the pattern in the table above: level 35 still shows child 25 and level 36 hides it,
// so 36 is its top.
TEST_F(TerritoryRulesTest, EachKindsTopLevelIsItsLastHidingLevel) {
    const std::pair<Kind, int> tops[] = {
        {Kind::Barracks, 32}, {Kind::Blacksmith, 38}, {Kind::Castle, 34}, {Kind::Stable, 31}, {Kind::Tower, 36}};
    for (auto [kind, top] : tops) EXPECT_EQ(territory::TopLevel(kind), top) << territory::Info(kind).key;
}

TEST_F(TerritoryRulesTest, StoredLevelsOutsideTheTerritoryReadAsTheNearestWithOneLine) {
    std::vector<std::string> lines;
    LogSink old = SetLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    const struct {
        int32_t stored;
        int read;
    } cases[] = {{0, 0}, {5, 5}, {32, 32}, {33, 32}, {-1, 0}, {std::numeric_limits<int32_t>::max(), 32},
                 {std::numeric_limits<int32_t>::min(), 0}};
    // The clamp comes before the doubling: the largest int32 reads as 32 and gives a bonus of 64,
    // where doubling the raw value would overflow.
    for (const auto& c : cases) {
        Store::SetInt("barracks", c.stored);
        EXPECT_EQ(territory::ReadLevel(Kind::Barracks), c.read) << c.stored;
        EXPECT_EQ(territory::GarrisonBonus("barracks"), 2 * c.read) << c.stored;
    }
    // Put back before the ASSERT, which may leave the test early: the sink holds a reference to
    // the local lines.
    SetLogSink(old);
    // Four values out of range, each read twice: one line each.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("\"barracks\": territory level 33 is outside 0..32; read as 32"), std::string::npos)
        << lines[0];
}

// Tag pagoda reads the key tower, so the stored 4 gives 8 and the 9 stored under pagoda is
// ignored.
TEST_F(TerritoryRulesTest, TheBonusFollowsTheBattleKindAndTheWatchtowerReadsTower) {
    Store::SetInt("tower", 4);
    Store::SetInt("castle", 2);
    Store::SetInt("pagoda", 9);  // no territory key
    EXPECT_EQ(territory::GarrisonBonus("pagoda"), 8);
    EXPECT_EQ(territory::GarrisonBonus("castle"), 4);
    EXPECT_EQ(territory::GarrisonBonus("stable"), 0);
    EXPECT_EQ(territory::GarrisonBonus("tower"), 0);  // not a battle tag
    EXPECT_EQ(territory::GarrisonBonus("ground"), 0);
}

}  // namespace
}  // namespace qv
