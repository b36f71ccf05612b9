// The campaign's level files, and the validator refusing broken copies of one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/asset_paths.h"
#include "content/level_scene.h"

namespace qv::content {
namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string, which json::parse then rejects with an
// exception, so a missing fixture still fails the test.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The look of each level follows its music.
std::string ThemeOfLevel(int n) {
    for (int p : {11, 13, 15, 17})
        if (n == p) return "prairie";
    for (int f : {20, 22, 24, 26})
        if (n == f) return "fjord";
    for (int i : {29, 31, 33, 35})
        if (n == i) return "island";
    // Any number not listed above ends here, including those between listed ones, such as 12 and
    // 21.
    return "forest";
}

TEST(CampaignLevels, EveryLevelLoadsValidatesAndIsAFairStart) {
    // Gathered over the whole campaign and counted after the loop, as a single level need not use
    // every kind.
    std::set<std::string> kinds;
    for (int n = 1; n <= 35; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string path = LevelFilePath(n);
        ASSERT_FALSE(path.empty());
        std::string error;
        const auto level = LoadCheckedLevel(path, error);
        // Has to be an ASSERT, because the level is dereferenced right after.
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(level->number, n);
        EXPECT_EQ(level->theme, ThemeOfLevel(n));
        // A set, so a team holding several buildings counts as one opponent; neutral buildings
        // count for neither side.
        std::set<std::string> opponents;
        int mine = 0;
        for (const auto& b : level->buildings) {
            kinds.insert(b.kind);
            if (b.team == "red") ++mine;
            else if (b.team != kNeutralTeam) opponents.insert(b.team);
        }
        EXPECT_GE(mine, 1);
        EXPECT_GE(opponents.size(), 1u);
        EXPECT_LE(opponents.size(), 3u);
    }
    // An exact count: a kind that no level uses fails here, and so does a sixth one.
    EXPECT_EQ(kinds.size(), 5u);
}

TEST(CampaignLevels, TheFirstLevelIsTheSmallest) {
    std::string error;
    const auto first = LoadCheckedLevel(LevelFilePath(1), error);
    ASSERT_TRUE(first) << error;
    for (int n = 2; n <= 35; ++n) {
        const auto level = LoadCheckedLevel(LevelFilePath(n), error);
        ASSERT_TRUE(level) << error;
        // Strictly less, so a later level with as many buildings as the first also fails.
        EXPECT_LT(first->buildings.size(), level->buildings.size()) << "level " << n;
    }
}

// The mutation is a plain function pointer, so the lambdas below cannot capture anything. The
// message is only a part of the expected error.
struct Broken {
    const char* what;
    void (*mutate)(json&);
    const char* message;
};

const Broken kBroken[] = {
    {"duplicate id", [](json& j) { j["buildings"][1]["id"] = j["buildings"][0]["id"]; }, "is used twice"},
    {"id 27", [](json& j) { j["buildings"][1]["id"] = 27; }, "buildings[1].id: 27 is outside 1..26"},
    {"unknown kind", [](json& j) { j["buildings"][2]["kind"] = "tavern"; }, "buildings[2].kind: unknown kind \"tavern\""},
    {"walled off",
     [](json& j) {
         // Four walls close in on the first building.
         const float x = j["buildings"][0]["position"][0], z = j["buildings"][0]["position"][1];
         // Each wall is 1 thick, 6 long and centred 2.5 from the building, so it spans 2 to 3
         // outwards and 3 to either side. Neighbouring walls therefore overlap at the corners and
         // leave no gap to walk through.
         for (auto [dx, dz, sx, sz] : {std::array<float, 4>{-2.5f, 0, 1, 6}, {2.5f, 0, 1, 6}, {0, 2.5f, 6, 1}, {0, -2.5f, 6, 1}})
             j["obstacles"].push_back({{"kind", "wall"}, {"position", {x + dx, z + dz}}, {"size", {sx, sz}}, {"height", 1.0}});
     },
     "no walkable path from building 1"},
};

TEST(CampaignLevels, BrokenCopiesAreRefusedWithTheRightMessage) {
    // The mutations index buildings 0 to 2, so the fixture needs at least three.
    const json original = json::parse(ReadText(std::string(QV_TEST_FIXTURES) + "/01.json"));
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.what);
        // Each case breaks a fresh copy, so an earlier fault cannot be the one reported.
        json copy = original;
        b.mutate(copy);
        const std::string path = ::testing::TempDir() + "broken_level.json";
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before the loader opens the file.
        std::ofstream(path) << copy.dump(2);
        std::string error;
        EXPECT_FALSE(LoadCheckedLevel(path, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(path, 0), 0u) << "the message names the file: " << error;
        std::remove(path.c_str());
    }
}

}  // namespace
}  // namespace qv::content
