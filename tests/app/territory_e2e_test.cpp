// The home territory in a window under Xvfb, in each language: from the hub's territory screen into
// the territory, a tap on the castle, one upgrade, back to the overview and back to the hub. The
// pictures are checked where the page and the hub's territory screen must be; the store keeps the
// upgrade.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "backends/sdl_gl/png.h"
#include "platform/store/store.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

struct Rgb {
    int r, g, b;
};

Rgb At(const PixelImage& img, int x, int yFromBottom) {
    const int y = img.height - 1 - yFromBottom;
    const uint8_t* px = &img.pixels[(static_cast<size_t>(y) * img.width + x) * img.channels];
    return {px[0], px[1], px[2]};
}

// The pages' and the hub's parchment.
bool Parchment(Rgb c) { return c.r > 220 && c.g > 200 && c.b > 150 && c.r - c.b > 20; }
bool Grass(Rgb c) { return c.g > c.r && c.g > c.b && c.g > 120; }

class TerritoryInAWindow : public ::testing::TestWithParam<int> {};

TEST_P(TerritoryInAWindow, FromTheHubToTheCastlesUpgradeAndBack) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run not installed";
    const int language = GetParam();  // as stored: 1 Chinese, 0 English, 2 Arabic
    const fs::path dir = fs::temp_directory_path() /
                         ("qv_territory_" + std::to_string(::getpid()) + "_" + std::to_string(language));
    fs::create_directories(dir);
    ASSERT_TRUE(Store::Open((dir / "data").string()));
    Store::SetInt("Language", language);
    Store::SetInt("ArchitectureFragment", 120);
    Store::SetString("chengbao", "lock");
    Store::SetString("majiu", "buildSnow");
    // Signed in today already, so the hub opens without its sign-in window.
    const std::time_t now = std::time(nullptr);
    char today[32];
    std::strftime(today, sizeof today, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    Store::SetString("signData", today);
    Store::SetInt("signNum", 1);
    Store::Close();

    const auto shot = [&](const char* name) { return (dir / name).string(); };
    std::ofstream(dir / "play.txt") << "at 0.6 tap-object Canvas/bottom/territoryBtn\n"
                                       "at 1.0 screenshot " << shot("hub.png") << "\n"
                                       "at 1.1 tap-object Canvas/territory/territoryImg\n"
                                       "at 2.2 screenshot " << shot("overview.png") << "\n"
                                       "at 2.3 tap-object castle\n"
                                       "at 2.8 screenshot " << shot("focus.png") << "\n"
                                       "at 2.9 tap-object Canvas/castlePage/btn/castle\n"
                                       "at 3.3 tap-object Canvas/castlePage/back\n"
                                       "at 3.6 tap-object Canvas/returnBtn\n"
                                       "at 4.6 screenshot " << shot("back.png") << "\n"
                                       "at 4.7 quit\n";
    // No advertisement fills: an upgrade may ask for an interstitial at random, and this walk is about
    // the territory's screens.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QUORVANE_TEST_ADS=nofill LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1920x1080x24' " +
                            std::string(QV_CHECK_APP) + " --scene Main --size 1920x1080 --dt 0.016667 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "play.txt").string() + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream logFile(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rc, 0) << log;

    PixelImage hub, overview, focus, back;
    ASSERT_TRUE(ReadPng(shot("hub.png"), hub)) << log;
    ASSERT_TRUE(ReadPng(shot("overview.png"), overview)) << log;
    ASSERT_TRUE(ReadPng(shot("focus.png"), focus)) << log;
    ASSERT_TRUE(ReadPng(shot("back.png"), back)) << log;
    // The hub's territory screen, before and after the visit: its entry picture in the middle.
    EXPECT_TRUE(Parchment(At(hub, 960, 600)));
    EXPECT_TRUE(Parchment(At(back, 960, 600)));
    // The overview shows the land on the right; the castle's page covers it once focused.
    EXPECT_TRUE(Grass(At(overview, 1490, 620)));
    EXPECT_TRUE(Parchment(At(focus, 1490, 620)));

    ASSERT_TRUE(Store::Open((dir / "data").string()));
    EXPECT_EQ(Store::GetInt("castle"), 1);
    EXPECT_EQ(Store::GetInt("ArchitectureFragment"), 70);
    Store::Close();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Languages, TerritoryInAWindow, ::testing::Values(1, 0, 2),
                         [](const auto& info) { return info.param == 1 ? "Chinese" : info.param == 0 ? "English" : "Arabic"; });

}  // namespace
}  // namespace qv
