// The game as a player meets it, in a virtual X display with Mesa's software GL, from a fresh store:
// the loading screen, the hub and its five screens, every pop-up opened and closed, and (in English)
// a battle started from the home screen, played by the bot, won, and the hub again with the diamonds
// flying into the counter. Pictures are checked at the places the interface dump gives, in the three
// languages the device may speak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "backends/sdl_gl/png.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// Reads the pixel at a point in interface coordinates, where y grows upwards, while picture rows
// run from the top down. In a picture 1080 high, y 540 becomes row 1080 - 1 - 540 = 539. Points
// outside are clamped to the nearest edge pixel. The picture needs at least one pixel and three
// channels.
Rgb At(const PixelImage& img, float x, float y) {
    const int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
    const int py = std::clamp(img.height - 1 - static_cast<int>(y), 0, img.height - 1);
    const uint8_t* p = &img.pixels[(static_cast<size_t>(py) * img.width + px) * img.channels];
    return {p[0], p[1], p[2]};
}

// Blue keeps the two tests apart: gold needs it under 110 and parchment over 120, so no colour
// passes both. Parchment's upper limit of 225 also keeps white out.
bool Gold(Rgb c) { return c.r > 200 && c.g > 120 && c.b < 110; }
bool Parchment(Rgb c) { return c.r > 200 && c.g > 180 && c.b > 120 && c.b < 225; }

// One interface dump, by path (the first element of a path wins, as tap-object finds it).
struct Dump {
    // Filled with emplace, which leaves an existing key alone; that is what makes the first
    // element of a path win.
    std::map<std::string, nlohmann::json> byPath;
    bool Has(const std::string& p) const { return byPath.count(p) > 0; }
    // An absent path throws std::out_of_range, so a renamed object fails the test instead of
    // reading as null. Ask Has first where absence is a possible answer.
    const nlohmann::json& operator[](const std::string& p) const { return byPath.at(p); }
    // A rect is x, y, width and height, with x and y at the lower left corner. The full screen 0,
    // 0, 1920, 1080 has its centre at 0 + 1920 / 2 = 960 across and 540 up.
    float Cx(const std::string& p) const { return byPath.at(p)["rect"][0].get<float>() + byPath.at(p)["rect"][2].get<float>() / 2; }
    float Cy(const std::string& p) const { return byPath.at(p)["rect"][1].get<float>() + byPath.at(p)["rect"][3].get<float>() / 2; }
};

// The window sits inside its dimmer, and its close button is found by adding "/close" to the
// window's path, so a new pop-up must follow that layout.
struct PopUpPlace {
    const char* name;
    const char* button;  // on the home screen
    const char* dimmer;
    const char* window;
};
// Script walks this table to open and close each pop-up, and CheckTour walks it again to read the
// results. The name becomes the file name of the picture and the dumps, so it must differ from the
// other names here and from those in kScreens.
const PopUpPlace kPopUps[] = {
    {"achievement", "Canvas/home/achievementBtn", "Canvas/achievementPanel", "Canvas/achievementPanel/achievement"},
    {"daily", "Canvas/home/dailyBtn", "Canvas/dailyPanel", "Canvas/dailyPanel/daily"},
    {"sign", "Canvas/home/signBtn", "Canvas/signPanel", "Canvas/signPanel/sign"},
    {"income", "Canvas/home/incomeBtn", "Canvas/incomePanel", "Canvas/incomePanel/income"},
    {"settings", "Canvas/home/set", "Canvas/setting", "Canvas/setting/set"},
};
// The three lists share one index: button i opens screen i and lights highlight i. The names
// differ for the level screen, which belongs to mapBtn and the map highlight. Home comes last
// because the pop-up buttons tapped next are on the home screen.
const char* const kScreens[] = {"shop", "barracks", "level", "territory", "home"};
const char* const kBarButtons[] = {"shopBtn", "barracksBtn", "mapBtn", "territoryBtn", "homeBtn"};
const char* const kHighlights[] = {"shop", "barracks", "map", "territory", "home"};

class HubEndToEnd : public ::testing::Test {
protected:
    // Stays empty when SetUp skips the test, and TearDown relies on that.
    fs::path dir;

    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run not installed";
        // The process id keeps parallel runs apart, and the test name keeps apart the tests of one
        // process.
        dir = fs::temp_directory_path() / ("qv_hub_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and a store left by an earlier run would spoil the first
        // start of the day that the script expects.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A failed test keeps its folder, so the pictures, dumps and log can be looked at.
        // TearDown also runs after a skip, when there is no folder to remove.
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // The tour of the hub; with `battle`, a won battle and the return after it.
    std::string Script(bool battle) const {
        std::string s;
        auto at = [&s](double t, const std::string& line) { s += "at " + std::to_string(t) + " " + line + "\n"; };
        at(0.2, "dump-ui " + Path("loading.json"));
        at(0.3, "screenshot " + Path("loading.png"));
        at(0.5, "wait-scene Main");
        // The first start of the day: the sign-in opens by itself and pays the day's reward.
        at(1.5, "dump-ui " + Path("signed.json"));
        // Both panels must be gone before home.png is taken at 3.0, since that picture is the
        // undimmed one the pop-ups are compared with.
        at(1.6, "tap-object Canvas/oddRewardPanel/oddReward/close");
        at(1.8, "tap-object Canvas/signPanel/sign/close");
        // The running time of the tour. Each stop places its lines relative to t, then moves t
        // past the last of them: the screens start at 3.2, the pop-ups at 3.2 + 5 * 0.8 = 7.2, and
        // the battle or the quit at 7.2 + 5 * 2.2 = 18.2.
        double t = 3.0;
        at(t, "screenshot " + Path("home.png"));
        at(t + 0.05, "dump-ui " + Path("home.json"));
        t += 0.2;
        for (int i = 0; i < 5; ++i) {
            at(t, std::string("tap-object Canvas/bottom/") + kBarButtons[i]);
            // Half a second is ten frames of 0.05 s for the switch to finish. The dump follows one
            // frame after the picture, so the places it gives still fit what the picture shows.
            at(t + 0.5, "screenshot " + Path(std::string(kScreens[i]) + ".png"));
            at(t + 0.55, "dump-ui " + Path(std::string(kScreens[i]) + ".json"));
            t += 0.8;
        }
        for (const PopUpPlace& p : kPopUps) {
            at(t, std::string("tap-object ") + p.button);
            at(t + 1.0, "screenshot " + Path(std::string(p.name) + ".png"));
            at(t + 1.05, "dump-ui " + Path(std::string(p.name) + ".json"));
            at(t + 1.1, std::string("tap-object ") + p.window + "/close");
            // Taken 0.9 s after the tap on close, so the closing animation has time to end. The
            // next button is tapped 0.2 s later still, when nothing should cover it.
            at(t + 2.0, "dump-ui " + Path(std::string(p.name) + "-closed.json"));
            t += 2.2;
        }
        if (battle) {
            at(t, "tap-object Canvas/home/battle");
            at(t + 0.2, "wait-scene 1");
            at(t + 1.0, "screenshot " + Path("battle.png"));
            at(t + 1.1, "autoplay-battle");
            // The battle lasts far longer than the 0.1 s between these lines, so the rest of the
            // script depends on this wait to hold it back until the hub is there again.
            at(t + 1.2, "wait-scene Main");
            at(t + 1.8, "screenshot " + Path("fly.png"));
            // Only 0.01 s after the picture, less than one frame, because the icons are moving and
            // their places in the dump must match fly.png.
            at(t + 1.81, "dump-ui " + Path("fly.json"));
            at(t + 3.2, "dump-ui " + Path("after.json"));
            t += 3.4;
        }
        at(t, "quit");
        return s;
    }

    // Steps of 1/20 s: the tweens and the battle play out alike in a third of the frames to draw.
    void Run(const char* locale, bool battle) {
        // The stream is a temporary, closed at the end of this statement, so the whole script is
        // on disk before the game starts.
        std::ofstream(dir / "play.txt") << Script(battle);
        // The locale picks the language, as a fresh store holds no choice yet. The -a option lets
        // xvfb-run find a free display number, the fixed seed makes the battle repeatable, and
        // turning leak detection off keeps a leak report from changing the exit status. The window
        // size must stay 1920x1080, which the rects and sample points in CheckTour assume.
        const std::string cmd = "LC_ALL=" + std::string(locale) +
                                " ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 "
                                "1920x1080x24' " QV_GAME_APP " --size 1920x1080 --dt 0.05 --seed 3 --data-dir " +
                                Path("data") + " --script " + Path("play.txt") + " > " + Path("log.txt") + " 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream log(dir / "log.txt");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        ASSERT_EQ(rc, 0) << text;
    }

    Dump Read(const std::string& name) const {
        Dump d;
        std::ifstream in(dir / name);
        // With exceptions off, a missing or broken file parses to a discarded value, which is not
        // an array. The test then fails with the file's name and carries on with an empty dump.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_TRUE(j.is_array()) << name;
        if (j.is_array())
            for (const auto& e : j) d.byPath.emplace(e["path"].get<std::string>(), e);
        return d;
    }
    PixelImage Picture(const std::string& name) const {
        PixelImage img;
        EXPECT_TRUE(ReadPng(Path(name), img)) << name;
        return img;
    }

    // What every language's tour shows.
    void CheckTour(const std::string& loadingPrefix, const std::string& levelLabel, bool rightToLeft) {
        const Dump loading = Read("loading.json");
        ASSERT_TRUE(loading.Has("Loading/Progress/Text"));
        // Finding the prefix at position 0 means the text starts with it. What follows the bracket
        // is left open, as it changes with the progress.
        EXPECT_EQ(loading["Loading/Progress/Text"]["text"].get<std::string>().rfind(loadingPrefix, 0), 0u);

        const Dump first = Read("signed.json");
        ASSERT_TRUE(first.Has("Canvas/signPanel/sign")) << "the first start opens the sign-in";
        ASSERT_TRUE(first.Has("Canvas/oddRewardPanel/oddReward/num"));
        const std::string paid = first["Canvas/oddRewardPanel/oddReward/num"]["text"];
        ASSERT_EQ(paid.rfind("x", 0), 0u) << paid;
        EXPECT_EQ(first["Canvas/top/diamond/diamonds/Text"]["text"], "0") << "shown once the panel closes";

        const Dump home = Read("home.json");
        ASSERT_TRUE(home.Has("Canvas/home/levelText/levelTx"));
        EXPECT_EQ(home["Canvas/home/levelText/levelTx"]["text"], levelLabel);
        EXPECT_TRUE(home["Canvas/home/battle"]["interactable"].get<bool>());
        // The store began with no diamonds, so the counter must equal the reward without its
        // leading x: "x50" on the panel would mean "50" here.
        EXPECT_EQ(home["Canvas/top/diamond/diamonds/Text"]["text"], paid.substr(1));
        // The bar reads in the language's direction.
        EXPECT_EQ(home.Cx("Canvas/bottom/shopBtn") > home.Cx("Canvas/bottom/territoryBtn"), rightToLeft);

        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(kScreens[i]);
            const Dump d = Read(std::string(kScreens[i]) + ".json");
            const std::string screen = std::string("Canvas/") + kScreens[i];
            ASSERT_TRUE(d.Has(screen));
            // Numbers in this JSON library compare by value, so a dumped 1920.0 equals the integer
            // 1920.
            EXPECT_EQ(d[screen]["rect"], nlohmann::json({0, 0, 1920, 1080})) << "on view, exactly one screen";
            for (int j = 0; j < 5; ++j) {
                const std::string light = std::string("Canvas/bottom/column/") + kHighlights[j];
                // Compared exactly, so a highlight still fading at 0.98 fails. Going through all
                // five also catches an old one left lit.
                EXPECT_EQ(d[light]["alpha"].get<float>(), i == j ? 1.f : 0.f) << light;
            }
            const PixelImage img = Picture(std::string(kScreens[i]) + ".png");
            const std::string light = std::string("Canvas/bottom/column/") + kHighlights[i];
            // Sampled 90 to the left of the highlight's centre and 40 below it, as y grows
            // upwards.
            const Rgb lit = At(img, d.Cx(light) - 90, d.Cy(light) - 40);
            EXPECT_TRUE(Gold(lit)) << "the screen's button is lit: " << lit.r << "," << lit.g << "," << lit.b;
        }
        const PixelImage plain = Picture("home.png");
        for (const PopUpPlace& p : kPopUps) {
            SCOPED_TRACE(p.name);
            const Dump open = Read(std::string(p.name) + ".json");
            ASSERT_TRUE(open.Has(p.window));
            EXPECT_NEAR(open[p.dimmer]["alpha"].get<float>(), 170.f / 255.f, 0.01f);
            EXPECT_FALSE(open.Has("Canvas/home/levelText")) << "the level label hides under a pop-up";
            EXPECT_TRUE(open[std::string(p.window) + "/close"]["interactable"].get<bool>());
            const PixelImage img = Picture(std::string(p.name) + ".png");
            // The rect's y is the lower edge, so the height is added to get the top. The sample
            // below lies 150 under that edge and 200 left of the middle.
            const float x = open.Cx(p.window), top = open[p.window]["rect"][1].get<float>() +
                                                     open[p.window]["rect"][3].get<float>();
            EXPECT_TRUE(Parchment(At(img, x - 200, top - 150))) << "the window is up";
            // The point near the left edge must lie outside the window. A black layer at alpha 170
            // / 255, about 0.67, would leave a third of the brightness, well under the 0.6
            // allowed.
            EXPECT_LT(At(img, 20, 540).Sum(), At(plain, 20, 540).Sum() * 0.6) << "the screen behind is dimmed";
            const Dump closed = Read(std::string(p.name) + "-closed.json");
            EXPECT_FALSE(closed.Has(p.dimmer));
            EXPECT_TRUE(closed.Has("Canvas/home/levelText"));
        }
    }
};

TEST_F(HubEndToEnd, InEnglishTheTourABattleWonAndTheDiamondsFlyingHome) {
    Run("en_US.UTF-8", true);
    CheckTour("LOADING...(", "Level 1", false);

    const Dump fly = Read("fly.json");
    ASSERT_TRUE(fly.Has("Canvas/panel")) << "the diamond overlay plays on the way back";
    const int diamonds = std::stoi(fly["Canvas/top/diamond/diamonds/Text"]["text"].get<std::string>());
    EXPECT_GT(diamonds, 0) << "the battle's diamonds are in the counter";
    // The first icons are on their way to the counter, the last have not left.
    const float tx = fly.Cx("Canvas/top/diamond/diamonds/icon"), ty = fly.Cy("Canvas/top/diamond/diamonds/icon");
    // Both distances depend on the dump coming 0.6 s after the hub's return: earlier, dis0 might
    // still be more than 900 away, and later, dis7 might already be nearer than 1000.
    EXPECT_LT(std::hypot(fly.Cx("Canvas/panel/dis0") - tx, fly.Cy("Canvas/panel/dis0") - ty), 900.f);
    EXPECT_GT(std::hypot(fly.Cx("Canvas/panel/dis7") - tx, fly.Cy("Canvas/panel/dis7") - ty), 1000.f);
    const Rgb gem = At(Picture("fly.png"), fly.Cx("Canvas/panel/diamond"), fly.Cy("Canvas/panel/diamond"));
    EXPECT_GT(gem.b, gem.r) << "the big diamond shows";

    const Dump after = Read("after.json");
    EXPECT_FALSE(after.Has("Canvas/panel")) << "gone once the last icon has left";
    EXPECT_EQ(after["Canvas/home/levelText/levelTx"]["text"], "Level 2") << "the next level is the highest open";
    // The same number as in mid-flight: the total is in the counter before the icons arrive, and
    // their arrival adds nothing.
    EXPECT_EQ(after["Canvas/top/diamond/diamonds/Text"]["text"], std::to_string(diamonds));
}

TEST_F(HubEndToEnd, InChineseTheTour) {
    Run("zh_CN.UTF-8", false);
    CheckTour("加载中...(", "关卡 1", false);
}

TEST_F(HubEndToEnd, InArabicTheTourMirrored) {
    Run("ar_EG.UTF-8", false);
    // The last argument expects the mirrored bar, with the shop button to the right of the
    // territory button.
    CheckTour("جار التحميل...(", "مستوى 1", true);
}

}  // namespace
}  // namespace qv
