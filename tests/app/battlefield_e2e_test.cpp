// The battlefield as a player reads it, in a window under Xvfb on three screen shapes: a tap on the middle of a
// tall castle selects it, the selection shows as a ring in the player's colour round its foot, and a
// dispatch draws a line in that colour towards the target. Places come from the battle's state dump
// (each building's foot on the screen); colours are checked there.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/sdl_gl/png.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

Rgb At(const PixelImage& img, float x, float y) {
    const int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
    const int py = std::clamp(img.height - 1 - static_cast<int>(y), 0, img.height - 1);
    const uint8_t* p = &img.pixels[(static_cast<size_t>(py) * img.width + px) * img.channels];
    return {p[0], p[1], p[2]};
}

// The player's red (0xd63a3a) as drawn over grass, at any strength of the pulse or the fade.
bool PlayerRed(Rgb c) { return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60; }

struct Place {
    float x = 0, y = 0;
};

struct State {
    nlohmann::json j;
    Place Foot(const char* id) const {
        for (const auto& b : j["buildings"])
            if (b["id"] == id) return {b["screen"][0].get<float>(), b["screen"][1].get<float>()};
        ADD_FAILURE() << "no building " << id;
        return {};
    }
};

State ReadState(const fs::path& p) {
    std::ifstream in(p);
    State s;
    s.j = nlohmann::json::parse(in, nullptr, false);
    return s;
}

struct Screen {
    int w, h;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class Battlefield : public ::testing::TestWithParam<Screen> {};

TEST_P(Battlefield, ATapOnATallCastleSelectsItAndTheRingAndTheDispatchLineShowInThePlayersColour) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const std::string size = std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
    const fs::path dir = fs::temp_directory_path() / ("qv_field_" + size + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Castle 1 (red, level 5) and barracks 2 stand 14 units apart on one row.
    std::ofstream(dir / "play.txt") << "at 0.5 tap " << GetParam().w / 2 << " " << GetParam().h / 2
                                    << "\n"  // past the start overlay
                                       "at 1.0 dump-state "
                                    << (dir / "before.json").string() << "\nat 1.0 dump-ui " << (dir / "ui.json").string()
                                    << "\nat 1.0 screenshot "
                                    << (dir / "before.png").string()
                                    << "\nat 1.2 tap-building 1\n"
                                       "at 1.5 dump-state "
                                    << (dir / "selected.json").string() << "\nat 1.5 screenshot "
                                    << (dir / "selected.png").string()
                                    << "\nat 2.0 tap-building 2\n"
                                       "at 2.05 tap-building 1\n"  // selected again, under the line
                                       "at 2.3 screenshot "
                                    << (dir / "dispatched.png").string() << "\nat 2.4 quit\n";
    const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 " + size + "x24' " + std::string(QV_GAME_APP) +
                            " --size " + size + " --dt 1/60 --seed 3 --data-dir " + (dir / "data").string() +
                            " --level-file " + QV_TEST_FIXTURES + "/tall-castle.json --script " +
                            (dir / "play.txt").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream logFile(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    const State before = ReadState(dir / "before.json"), selected = ReadState(dir / "selected.json");
    ASSERT_FALSE(before.j.is_discarded());
    ASSERT_FALSE(selected.j.is_discarded());
    EXPECT_TRUE(before.j["selection"].empty());
    EXPECT_EQ(selected.j["selection"], nlohmann::json::array({"1"})) << "the tap on the castle's middle selects it";

    const Place castle = before.Foot("1"), barracks = before.Foot("2");
    const float unit = (barracks.x - castle.x) / 14;  // pixels per world unit across the screen
    ASSERT_GT(unit, 10) << "the two buildings stand apart on the screen";
    PixelImage shot[3];
    const char* names[3] = {"before.png", "selected.png", "dispatched.png"};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ReadPng((dir / names[i]).string(), shot[i])) << names[i];

    // The ring's band runs 1.4 to 1.8 units from the castle's centre. Along its middle, wherever the
    // castle's label does not cover it and the picture before the selection shows no red (the
    // castle's roofs and banner), the ring shows in the player's red, over the castle's model too.
    const Place yellow = before.Foot("3");
    const float depth = (yellow.y - barracks.y) / 6;  // pixels per unit of depth on the ground
    ASSERT_GT(depth, 5) << "the camera looks down on the field";
    std::vector<std::array<float, 4>> label;
    std::ifstream uiFile(dir / "ui.json");
    const auto ui = nlohmann::json::parse(uiFile, nullptr, false);
    ASSERT_TRUE(ui.is_array());
    for (const auto& e : ui)
        if (e["path"].get<std::string>().rfind("build/1/Canvas/", 0) == 0)
            label.push_back({e["rect"][0].get<float>(), e["rect"][1].get<float>(), e["rect"][2].get<float>(),
                             e["rect"][3].get<float>()});
    auto underLabel = [&](float x, float y) {
        for (const auto& r : label)
            if (x > r[0] - 4 && x < r[0] + r[2] + 4 && y > r[1] - 4 && y < r[1] + r[3] + 4) return true;
        return false;
    };
    for (int i = 1; i < 3; ++i) {
        int open = 0, red = 0, behind = 0;
        for (int deg = 0; deg < 360; deg += 6) {
            const float a = static_cast<float>(deg) * 3.14159265f / 180;
            const float x = castle.x + 1.62f * std::cos(a) * unit, y = castle.y + 1.62f * std::sin(a) * depth;
            if (underLabel(x, y) || PlayerRed(At(shot[0], x, y))) continue;
            ++open;
            const bool ring = PlayerRed(At(shot[i], x, y));
            red += ring;
            behind += ring && deg > 30 && deg < 150;  // the back of the ring, where the castle stands
        }
        EXPECT_GE(open, 15) << names[i] << ": enough of the ring in the open";
        EXPECT_GE(red * 10, open * 9) << names[i] << ": the ring round the castle";
        EXPECT_GE(behind, 3) << names[i] << ": the ring over the castle";
    }
    // The line from the castle towards the barracks, well ahead of the first troops.
    const float lineX = castle.x + 8 * unit;
    int before_ = 0, after = 0;
    for (int dy = -20; dy <= 20; dy += 2) {
        before_ += PlayerRed(At(shot[1], lineX, castle.y + dy));
        after += PlayerRed(At(shot[2], lineX, castle.y + dy));
    }
    EXPECT_EQ(before_, 0) << "no line before the dispatch";
    EXPECT_GE(after, 2) << "the dispatch line crosses the row between the buildings";
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, Battlefield, ::testing::Values(Screen{1920, 1080}, Screen{2400, 1080}, Screen{1024, 768}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace qv
