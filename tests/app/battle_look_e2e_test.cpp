// The battlefield as a player reads it, in a virtual X display with Mesa's software GL, on a wide
// phone, an ultra-wide one and a 4:3 tablet: every garrison label's figures stand tall enough and
// light on a plate in its owner's colour, no plate touches another even on the densest map, each side
// wears its own emblem, a captured building's plate and emblem turn to the new owner, each map fills
// the screen under the HUD, and the HUD's pieces keep apart. Places come from the interface dump,
// owners from the state dump; the pictures are read there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/sdl_gl/png.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;  // origin bottom left, as the dump gives it
    float top() const { return y + h; }
    float right() const { return x + w; }
    bool Overlaps(const Box& o, float slack = 0) const {
        return x + slack < o.right() && o.x + slack < right() && y + slack < o.top() && o.y + slack < top();
    }
};

Box BoxOf(const nlohmann::json& e) {
    const auto& r = e["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

Rgb At(const PixelImage& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(img.height - 1 - y, 0, img.height - 1);
    const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * img.channels];
    return {p[0], p[1], p[2]};
}

// Relative luminance, for contrast ratios.
double Luminance(Rgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

bool Light(Rgb c) { return std::min({c.r, c.g, c.b}) > 215; }
bool Grass(Rgb c) { return c.g > c.r + 25 && c.g > c.b + 25; }

// The side a plate's shade belongs to, by its hue; "" when it reads as none.
std::string SideOfShade(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 30) return "neutral";
    if (c.r > 1.6 * c.g && c.r > 1.6 * c.b) return "red";
    if (c.r > 2 * c.b && c.g > 2 * c.b && c.g > 0.6 * c.r) return "yellow";
    if (c.g > 1.5 * c.r && c.g > 1.5 * c.b) return "green";
    if (c.b > 1.5 * c.r && c.b > 1.2 * c.g) return "blue";
    return "";
}

// One run of the game and what it left.
struct Shot {
    PixelImage picture;
    std::map<std::string, nlohmann::json> ui;  // by path; the first of a path wins
    std::map<std::string, std::string> owners;  // building id -> team
    std::map<std::string, double> garrisons;    // building id -> troops inside
    bool Has(const std::string& path) const { return ui.count(path) > 0; }
    Box operator[](const std::string& path) const { return BoxOf(ui.at(path)); }
};

struct ScreenShape {
    int width, height;
    float smallestFigures;  // the least height of a label's figures, in pixels
};
const ScreenShape kShapes[] = {{1920, 1080, 28}, {2400, 1080, 28}, {1024, 768, 17}};
std::string Name(const ScreenShape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

class BattleLook : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run not installed";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("qv_look_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Plays `script` (after the start tap) on a level and reads the pictures and dumps it names
    // `name`.png, -ui.json and -state.json. Steps of 1/60 s: the same frames whatever the machine's load.
    void Run(const ScreenShape& s, const std::string& level, const std::string& script) {
        std::ofstream(dir / "play.txt") << "at 0.5 tap-object BattleHud/start\n" << script;
        const std::string size = Name(s);
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 " + size +
                                "x24' " QV_GAME_APP " --size " + size + " --dt 1/60 --seed 7 --data-dir " +
                                Path("data") + " " + level + " --script " + Path("play.txt") + " > " + Path("log.txt") +
                                " 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream log(dir / "log.txt");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        ASSERT_EQ(rc, 0) << text;
    }
    Shot Read(const std::string& name) const {
        Shot s;
        EXPECT_TRUE(ReadPng(Path(name + ".png"), s.picture)) << name;
        std::ifstream ui(dir / (name + "-ui.json")), state(dir / (name + "-state.json"));
        const nlohmann::json u = nlohmann::json::parse(ui, nullptr, false), st = nlohmann::json::parse(state, nullptr, false);
        EXPECT_TRUE(u.is_array() && st.is_object()) << name;
        if (u.is_array())
            for (const auto& e : u) s.ui.emplace(e["path"].get<std::string>(), e);
        if (st.is_object())
            for (const auto& b : st["buildings"]) {
                s.owners[b["id"].get<std::string>()] = b["team"].get<std::string>();
                s.garrisons[b["id"].get<std::string>()] = b["garrison"].get<double>();
            }
        return s;
    }
    static std::string Capture(const std::string& name, double at) {
        const std::string t = std::to_string(at);
        return "at " + t + " screenshot {D}/" + name + ".png\nat " + t + " dump-ui {D}/" + name + "-ui.json\nat " + t +
               " dump-state {D}/" + name + "-state.json\n";
    }
    std::string InDir(std::string script) const {
        for (size_t at; (at = script.find("{D}")) != std::string::npos;) script.replace(at, 3, dir.string());
        return script;
    }
};

// The figure a label shows for its garrison.
long Garrison(const Shot& s, const std::string& id) {
    const auto it = s.garrisons.find(id);
    return it == s.garrisons.end() ? -1 : std::lround(it->second);
}

// What one label shows in a picture.
struct LabelReading {
    int figuresHeight = 0;  // rows holding light pixels of the figures
    double contrast = 0;    // figures against the plate
    Rgb plate;
    std::string shapeOfEmblem;
};

// The plate's shade: the commonest colour on the plate that is neither the figures' light nor their
// dark outline (their soft edges spread over many colours; the plate's gradient over a few).
Rgb PlateShade(const PixelImage& img, const Box& plate) {
    std::map<int, std::pair<int, Rgb>> bins;  // colour bin -> count and the sum of its colours
    for (int y = static_cast<int>(plate.y + plate.h * 0.2f); y < plate.y + plate.h * 0.8f; ++y)
        for (int x = static_cast<int>(plate.x + plate.w * 0.1f); x < plate.x + plate.w * 0.9f; ++x) {
            const Rgb c = At(img, x, y);
            if (Light(c) || std::max({c.r, c.g, c.b}) < 60) continue;
            auto& [n, sum] = bins[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
            ++n;
            sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
    const std::pair<int, Rgb>* best = nullptr;
    for (const auto& [bin, entry] : bins)
        if (!best || entry.first > best->first) best = &entry;
    if (!best) return {};
    return {best->second.r / best->first, best->second.g / best->first, best->second.b / best->first};
}

// The emblem's silhouette from its light part: how much of its bounding box it fills, how wide it
// is for its height, and where it is widest.
std::string EmblemShape(const PixelImage& img, Box e) {
    // Off the edges, where a light plate rim may reach.
    e = {e.x + e.w * 0.08f, e.y + e.h * 0.08f, e.w * 0.84f, e.h * 0.84f};
    int lo = 1 << 30, hi = -1, bottom = 1 << 30, top = -1, n = 0;
    std::map<int, int> rowWidth;
    for (int y = static_cast<int>(e.y); y <= e.top(); ++y)
        for (int x = static_cast<int>(e.x); x <= e.right(); ++x)
            if (Light(At(img, x, y))) {
                ++n, ++rowWidth[y];
                lo = std::min(lo, x), hi = std::max(hi, x), bottom = std::min(bottom, y), top = std::max(top, y);
            }
    if (n < 4) return "none";
    const float w = static_cast<float>(hi - lo + 1), h = static_cast<float>(top - bottom + 1), fill = n / (w * h);
    if (w > 2 * h) return "bar";
    if (fill > 0.9f) return "square";
    if (fill > 0.7f) return "circle";
    int widest = bottom;
    for (const auto& [y, count] : rowWidth)
        if (count > rowWidth[widest]) widest = y;
    return widest < bottom + h / 3 ? "triangle" : "diamond";
}

LabelReading ReadLabel(const Shot& s, const std::string& id) {
    const std::string base = "build/" + id + "/Canvas/frame";
    const Box plate = s[base], figures = s[base + "/progress"], strip = s[base + "/strip"];
    LabelReading out;
    std::vector<Rgb> light;
    int lo = 1 << 30, hi = -1;
    for (int y = static_cast<int>(figures.y); y <= figures.top(); ++y) {
        if (y >= strip.y - 1 && y <= strip.top() + 1) continue;  // the strip's own light fill
        for (int x = static_cast<int>(std::max(figures.x, plate.x)); x <= std::min(figures.right(), plate.right()); ++x) {
            const Rgb c = At(s.picture, x, y);
            if (!Light(c)) continue;
            light.push_back(c);
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
    }
    out.figuresHeight = hi < lo ? 0 : hi - lo + 1;
    out.plate = PlateShade(s.picture, plate);
    double text = 0;
    for (const Rgb& c : light) text += Luminance(c);
    if (!light.empty()) out.contrast = (text / light.size() + 0.05) / (Luminance(out.plate) + 0.05);
    out.shapeOfEmblem = EmblemShape(s.picture, s[base + "/emblem"]);
    return out;
}

// The labels that nothing else is drawn over: no other plate and no upgrade button.
std::vector<std::string> ClearLabels(const Shot& s) {
    std::vector<std::string> ids, clear;
    std::vector<Box> covers;
    for (const auto& [id, team] : s.owners) {
        const std::string base = "build/" + id + "/Canvas/";
        if (!s.Has(base + "frame")) continue;
        ids.push_back(id);
        if (s.Has(base + "upgrade")) covers.push_back(s[base + "upgrade"]);
    }
    for (const std::string& id : ids) {
        const Box mine = s["build/" + id + "/Canvas/frame"];
        bool covered = false;
        for (const std::string& other : ids)
            covered = covered || (other != id && mine.Overlaps(s["build/" + other + "/Canvas/frame"]));
        for (const Box& c : covers) covered = covered || mine.Overlaps(c);
        if (!covered) clear.push_back(id);
    }
    return clear;
}

const char* const kHudPieces[] = {"BattleHud/topBar/pause", "BattleHud/topBar/stopOrStart", "BattleHud/topBar/help",
                                  "BattleHud/topBar/levelName", "BattleHud/topBar/clock",    "BattleHud/topBar/income",
                                  "SkillHud/strength"};

class LevelLook : public BattleLook, public ::testing::WithParamInterface<std::tuple<ScreenShape, int>> {};

TEST_P(LevelLook, LabelsReadAtAGlanceTheMapFillsTheFreeScreenAndTheHudKeepsApart) {
    const auto [shape, level] = GetParam();
    Run(shape, "--level " + std::to_string(level),
        InDir((level == 1 ? "at 0.8 tap-object BattleHud/dimmer/howToPlay/helpNext\n"
                            "at 1.0 tap-object BattleHud/dimmer/howToPlay/helpNext\n"
                            "at 1.2 tap-object BattleHud/dimmer/howToPlay/helpOk\n"
                          : "") +
              Capture("battle", 2.5) + Capture("later", 5.0) + "at 5.1 quit\n"));
    if (HasFatalFailure()) return;
    const Shot s = Read("battle");
    ASSERT_EQ(s.picture.width, shape.width);
    ASSERT_FALSE(s.owners.empty());

    // Labels: no plate touches another, nor an upgrade button a plate not its own, however dense the map.
    for (const auto& [id, team] : s.owners) {
        const std::string base = "build/" + id + "/Canvas/";
        ASSERT_TRUE(s.Has(base + "frame")) << id;
        for (const auto& [other, _] : s.owners) {
            if (other == id) continue;
            const Box plate = s["build/" + other + "/Canvas/frame"];
            if (id < other) {
                EXPECT_FALSE(s[base + "frame"].Overlaps(plate, -1)) << "the plates of " << id << " and " << other << " touch";
            }
            if (s.Has(base + "upgrade")) {
                EXPECT_FALSE(s[base + "upgrade"].Overlaps(plate)) << "the upgrade button of " << id << " covers " << other;
            }
        }
    }
    // Steady: the plates stay where they were while the figures change, a digit gained or not.
    const Shot later = Read("later");
    for (const auto& [id, team] : s.owners) {
        const std::string plate = "build/" + id + "/Canvas/frame";
        if (!later.Has(plate)) continue;
        const Box a = s[plate], b = later[plate];
        EXPECT_TRUE(std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.w - b.w) < 0.5f)
            << "the plate of " << id << " moved from " << a.x << "," << a.y << " (" << a.w << " wide) to " << b.x << ","
            << b.y << " (" << b.w << ")";
    }
    if (level == 35) {
        EXPECT_EQ(Garrison(s, "2"), 8) << "the player's barracks fill up to two digits meanwhile";
        EXPECT_GE(Garrison(later, "2"), 10);
    }
    const std::vector<std::string> clear = ClearLabels(s);
    for (const std::string& id : clear) {
        SCOPED_TRACE("building " + id + " of " + s.owners.at(id));
        const LabelReading r = ReadLabel(s, id);
        EXPECT_GE(r.figuresHeight, shape.smallestFigures);
        EXPECT_LE(r.figuresHeight, shape.smallestFigures * 2.2f) << "not a banner across the map";
        EXPECT_GE(r.contrast, 4.5) << "light figures on the plate";
        EXPECT_EQ(SideOfShade(r.plate), s.owners.at(id)) << r.plate.r << "," << r.plate.g << "," << r.plate.b;
    }

    // Framing: the ground's grass spans most of the free width or height and stays within the free screen.
    float freeTop = static_cast<float>(shape.height), freeBottom = 0;
    std::vector<Box> hud;
    for (const char* piece : kHudPieces) {
        ASSERT_TRUE(s.Has(piece)) << piece;
        hud.push_back(s[piece]);
        freeTop = std::min(freeTop, s[piece].y);
    }
    for (const auto& [path, e] : s.ui)
        if (path.rfind("SkillHud/skills/", 0) == 0 && std::count(path.begin(), path.end(), '/') == 2 &&
            path.find("slot") == std::string::npos) {
            hud.push_back(BoxOf(e));
            freeBottom = std::max(freeBottom, BoxOf(e).top());
        }
    int left = shape.width, right = -1, bottom = shape.height, top = -1;
    for (int y = 0; y < shape.height; y += 2)
        for (int x = 0; x < shape.width; x += 2) {
            const bool onHud = std::any_of(hud.begin(), hud.end(), [&](const Box& b) {
                return x >= b.x && x <= b.right() && y >= b.y && y <= b.top();
            });
            if (!onHud && Grass(At(s.picture, x, y)))
                left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        }
    ASSERT_GT(right, left) << "the ground is on view";
    const float across = (right - left) / static_cast<float>(shape.width);
    const float upright = (top - bottom) / (freeTop - freeBottom);
    EXPECT_GE(std::max(across, upright), 0.85f) << "width share " << across << ", height share " << upright;
    EXPECT_LE(top, freeTop + 2) << "the map stays under the top bar";
    EXPECT_GE(bottom, freeBottom - 2) << "and over the skill bar";

    // The HUD's pieces lie on the screen and apart from one another.
    for (size_t i = 0; i < hud.size(); ++i) {
        EXPECT_GE(hud[i].x, 0);
        EXPECT_LE(hud[i].right(), shape.width + 0.5f);
        EXPECT_LE(hud[i].top(), shape.height + 0.5f);
        for (size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_FALSE(hud[i].Overlaps(hud[j], 0.5f)) << "HUD pieces " << i << " and " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLook,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Values(1, 12, 35)),
                         [](const auto& info) {
                             return "level" + std::to_string(std::get<1>(info.param)) + "_" +
                                    Name(std::get<0>(info.param));
                         });

class SidesLook : public BattleLook, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(SidesLook, EverySideWearsItsEmblemAndACaptureDressesThePlateInTheNewOwner) {
    const ScreenShape shape = GetParam();
    // The red castle, chosen by a tap low on its label (on the strip, where no part of the building is),
    // sends half its garrison into the neutral barracks next to it.
    Run(shape, "--level-file " QV_TEST_FIXTURES "/five-sides.json",
        InDir(Capture("before", 1.0) + "at 1.1 tap-object build/1/Canvas/frame/strip\nat 1.3 tap-building 2\n" +
              Capture("after", 6.0) + "at 6.1 quit\n"));
    if (HasFatalFailure()) return;
    const Shot before = Read("before"), after = Read("after");
    ASSERT_EQ(before.owners.at("2"), "neutral");
    ASSERT_EQ(after.owners.at("2"), "red") << "the label's tap chose the castle, and the barracks fell to its stream";

    const std::map<std::string, std::string> emblems = {
        {"red", "circle"}, {"yellow", "square"}, {"green", "triangle"}, {"blue", "diamond"}, {"neutral", "bar"}};
    for (const auto& [id, team] : before.owners) {
        SCOPED_TRACE("building " + id + " of " + team);
        const LabelReading r = ReadLabel(before, id);
        EXPECT_EQ(r.shapeOfEmblem, emblems.at(team));
        EXPECT_EQ(SideOfShade(r.plate), team);
        EXPECT_GE(r.contrast, 4.5);
    }
    const LabelReading taken = ReadLabel(after, "2");
    EXPECT_EQ(SideOfShade(taken.plate), "red") << taken.plate.r << "," << taken.plate.g << "," << taken.plate.b;
    EXPECT_EQ(taken.shapeOfEmblem, "circle");
}

INSTANTIATE_TEST_SUITE_P(Screens, SidesLook, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace qv
