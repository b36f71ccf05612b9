/*
 * Checks what the level reader accepts and the exact line it gives for what it refuses. Most cases
 * take the valid document from GoodLevel, spoil one thing and pass the text to ParseLevel; others
 * use raw text or real files through LoadLevelFile. A refusal returns nothing and fills the error
 * string with the file's name, usually the path of the field, and the reason. Messages are nearly
 * all compared whole, so rewording one in the reader means changing it here as well.
 */
#include "content/level_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace qv::content {
namespace {

using nlohmann::json;

// Parsed anew on each call, so an edit in one case cannot reach the next. The ids 1, 26 and 5
// differ from the array places 0, 1 and 2, so a message that mixes up id and index shows. The
// second building has no level, which leaves the default to be tested, and 26 is the highest id
// allowed.
json GoodLevel() {
    return json::parse(R"({
      "level": 4, "theme": "forest", "ground": {"width": 20, "depth": 12},
      "obstacles": [{"kind": "rock", "position": [0, 4], "size": [2, 2]}],
      "buildings": [
        {"id": 1, "kind": "castle", "team": "red", "level": 2, "garrison": 10, "position": [-6, 0]},
        {"id": 26, "kind": "pagoda", "team": "neutral", "garrison": 3, "position": [0, 0],
         "range": {"interval": 0.8, "radius": 3}},
        {"id": 5, "kind": "blacksmith", "team": "green", "garrison": 7.5, "position": [6, 0],
         "initialClip": "horn", "mobileClip": "drums"}
      ],
      "decorations": [{"kind": "tree", "position": [8, 5]}]
    })");
}

TEST(LevelFile, ReadsEveryField) {
    std::string error;
    auto level = ParseLevel(GoodLevel().dump(), "04.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->number, 4);
    EXPECT_EQ(level->ground, Vec2(20, 12));
    ASSERT_EQ(level->buildings.size(), 3u);
    EXPECT_EQ(level->buildings[0].level, 2);
    // Not given in the document, so this is the default.
    EXPECT_EQ(level->buildings[1].level, 1);
    EXPECT_EQ(level->buildings[1].range.radius, 3.f);
    // Garrisons may be fractions; a reader that rounded to whole soldiers would fail here.
    EXPECT_EQ(level->buildings[2].garrison, 7.5);
    EXPECT_EQ(level->buildings[2].mobileClip, "drums");
    EXPECT_EQ(level->obstacles.size(), 1u);
    EXPECT_EQ(TeamLayer("neutral"), 12);
    EXPECT_EQ(TeamLayer("blue"), 11);
}

// One way to spoil a good level, with the line it must produce.
struct BadCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(json&);
    const char* message;  // the whole line after "bad.json: "
};

const BadCase kBad[] = {
    {"id above 26", [](json& j) { j["buildings"][1]["id"] = 27; }, "buildings[1].id: 27 is outside 1..26"},
    {"id zero", [](json& j) { j["buildings"][0]["id"] = 0; }, "buildings[0].id: 0 is outside 1..26"},
    {"id used twice", [](json& j) { j["buildings"][2]["id"] = 1; }, "buildings[2].id: id 1 is used twice"},
    {"unknown kind", [](json& j) { j["buildings"][0]["kind"] = "tower"; },
     "buildings[0].kind: unknown kind \"tower\" (castle, barracks, stable, blacksmith, pagoda)"},
    {"unknown team", [](json& j) { j["buildings"][2]["team"] = "purple"; },
     "buildings[2].team: unknown team \"purple\" (red, yellow, green, blue, neutral)"},
    {"off the ground", [](json& j) { j["buildings"][2]["position"] = {9.5, 0}; }, "buildings[2].position: is off the ground"},
    {"on an obstacle", [](json& j) { j["buildings"][1]["position"] = {0, 3.5}; },
     "buildings[1].position: stands on obstacles[0]"},
    {"level 6", [](json& j) { j["buildings"][0]["level"] = 6; }, "buildings[0].level: 6 is outside 1..5"},
    {"garrison as text", [](json& j) { j["buildings"][0]["garrison"] = "ten"; }, "buildings[0].garrison: must be a number"},
    {"missing position", [](json& j) { j["buildings"][0].erase("position"); }, "buildings[0].position: missing"},
    {"no buildings", [](json& j) { j["buildings"] = json::array(); }, "buildings: a level needs at least one building"},
    {"missing ground", [](json& j) { j.erase("ground"); }, "ground: missing"},
    {"unknown theme", [](json& j) { j["theme"] = "moon"; }, "theme: unknown theme \"moon\" (forest, prairie, fjord, island)"},
    {"tower that never rests", [](json& j) { j["buildings"][1]["range"]["interval"] = 1e-30; },
     "buildings[1].range.interval: must be in 0.1..60"},
    {"tower that never shoots", [](json& j) { j["buildings"][1]["range"]["interval"] = 1e9; },
     "buildings[1].range.interval: must be in 0.1..60"},
    {"ground past a float", [](json& j) { j["ground"]["width"] = 1e300; }, "ground.width: out of range"},
    {"position past a float", [](json& j) { j["buildings"][0]["position"] = {-1e39, 0}; }, "buildings[0].position: out of range"},
    {"id past 64 bits", [](json& j) { j["buildings"][0]["id"] = 18446744073709551615ull; }, "buildings[0].id: out of range"},
    {"camera on its target", [](json& j) { j["camera"] = {{"position", {1, 2, 3}}, {"lookAt", {1, 2, 3}}}; },
     "camera.lookAt: is where the camera stands"},
    {"unknown obstacle", [](json& j) { j["obstacles"][0]["kind"] = "lava"; },
     "obstacles[0].kind: unknown kind \"lava\" (rock, wall, water)"},
    {"negative height", [](json& j) { j["obstacles"][0]["height"] = -1; }, "obstacles[0].height: must be in 0..20"},
    {"too many obstacles", [](json& j) { for (int i = 0; i < 200; ++i) j["obstacles"].push_back(j["obstacles"][0]); },
     "obstacles: more than 200"},
    {"unknown decoration", [](json& j) { j["decorations"][0]["kind"] = "\x1b[2Jtree"; },
     "decorations[0].kind: unknown kind \"\\x1b[2Jtree\" (tree, bush, stone)"},
    {"zero scale", [](json& j) { j["decorations"][0]["scale"] = 0; }, "decorations[0].scale: must be in (0, 10]"},
    {"negative scale", [](json& j) { j["decorations"][0]["scale"] = -2; }, "decorations[0].scale: must be in (0, 10]"},
    {"too many decorations", [](json& j) { for (int i = 0; i < 2000; ++i) j["decorations"].push_back(j["decorations"][0]); },
     "decorations: more than 2000"},
};

TEST(LevelFile, BadFilesNameTheFileAndTheField) {
    for (const auto& c : kBad) {
        json j = GoodLevel();
        c.edit(j);
        std::string error;
        EXPECT_FALSE(ParseLevel(j.dump(), "bad.json", error)) << c.what;
        // The whole line is compared, so an edit that trips another check first also fails.
        EXPECT_EQ(error, std::string("bad.json: ") + c.message) << c.what;
    }
}

// Texts that the JSON reader itself refuses: each names the field it was reading.
TEST(LevelFile, TextThatIsNotJsonNamesTheFieldBeingRead) {
    // Balanced brackets, so the depth is the only thing wrong: 40 arrays against a limit of 32.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // Byte positions count from 1 and point at where reading stopped: in the first text 1e400
    // fills bytes 11 to 15. In the trailing case the reader takes "tr" for the start of true and
    // stops at the "a", byte 16. The last text is one byte over the limit of 1048576.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {R"({"level": 1e400})", "level: number \"1e400\" is out of range (byte 15)"},
        {R"({"level": 3, "buildings": [{"id": 1, "garrison": -1e999}]})",
         "buildings[0].garrison: number \"-1e999\" is out of range (byte 55)"},
        {R"({"level": 3, "ground": {"width": 10,, }})", "ground: not valid JSON (byte 37)"},
        {R"({"level": 3} trailing)", "not valid JSON (byte 16)"},
        {"{\"ground\": " + deep + "}", "ground[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested more than 32 deep"},
        {std::string(kMaxLevelFileBytes + 1, ' '), "1048577 bytes, more than 1048576"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevel(c.text, "bad.json", error)) << c.message;
        EXPECT_EQ(error, std::string("bad.json: ") + c.message);
    }
}

TEST(LevelFile, BrokenTextAndUnreadableFiles) {
    std::string error;
    EXPECT_FALSE(ParseLevel("{\"level\": 1,", "cut.json", error));
    // rfind with position 0 tests for a prefix; the byte number after it is left open.
    EXPECT_EQ(error.rfind("cut.json: not valid JSON", 0), 0u) << error;
    EXPECT_FALSE(ParseLevel("[1, 2]", "list.json", error));
    EXPECT_EQ(error, "list.json: the top level must be an object");
    EXPECT_FALSE(LoadLevelFile("no/such/level.json", error));
    EXPECT_EQ(error, "no/such/level.json: cannot be read");
    const auto dir = std::filesystem::temp_directory_path() / ("qv-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A folder exists, so it needs an answer of its own instead of "cannot be read".
    EXPECT_FALSE(LoadLevelFile(dir.string(), error));
    EXPECT_EQ(error, dir.string() + ": is a folder, not a level file");
    // A huge file is refused after its first megabyte.
    {
        // The inner block closes the stream, so all of it is written before the file is loaded.
        std::ofstream big(dir / "big.json", std::ios::binary);
        const std::string block(1 << 16, ' ');
        // 40 blocks of 65536 bytes make 2621440, well past the limit.
        for (int i = 0; i < 40; ++i) big << block;
    }
    EXPECT_FALSE(LoadLevelFile((dir / "big.json").string(), error));
    // Unlike ParseLevel's message this gives no actual size, as reading stops before the end is
    // known.
    EXPECT_EQ(error, (dir / "big.json").string() + ": more than 1048576 bytes");
    // Leaves a file of no bytes: readable, so the refusal comes from the JSON reader at byte 1.
    std::ofstream(dir / "empty.json").flush();
    EXPECT_FALSE(LoadLevelFile((dir / "empty.json").string(), error));
    EXPECT_EQ(error, (dir / "empty.json").string() + ": not valid JSON (byte 1)");
    std::filesystem::remove_all(dir);
    // A path with control bytes is written escaped.
    EXPECT_FALSE(LoadLevelFile("no/\x1b]0;x\a.json", error));
    EXPECT_EQ(error, "no/\\x1b]0;x\\x07.json: cannot be read");
}

TEST(LevelFile, UnreachableBuildingsAreNamed) {
    std::string error;
    // A wall of water cuts building 5 off from the rest.
    auto reach = [](Vec2 a, Vec2 b) { return (a.x < 3) == (b.x < 3); };
    // The reach test is an optional argument; the calls above leave it out and get no check of
    // paths.
    EXPECT_FALSE(ParseLevel(GoodLevel().dump(), "cut.json", error, reach));
    // The field path uses the array place, 2, while the sentence names the buildings by id, 1 and
    // 5.
    EXPECT_EQ(error, "cut.json: buildings[2].position: no walkable path from building 1 to building 5");
}

}  // namespace
}  // namespace qv::content
