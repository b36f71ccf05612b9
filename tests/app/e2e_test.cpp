// Runs the binary in a virtual X display with Mesa's software GL, plays a script that taps a building,
// a button and another building, and checks the screenshots by colour at the places things should be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backends/sdl_gl/png.h"
#include "e2e_scene.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Compares screenshots of the check binary with the places where the shared scene constants put
// things. The fixture runs the binary once for its whole suite and keeps the directory and exit
// code in statics; each test then reads both pictures again and sets up a camera like the scene's,
// which turns world points into pixels for At. Colours are judged by ranges, not exact values, to
// leave room for shading. The two window tests start the binary themselves, at other sizes and in
// directories of their own. All of them skip when xvfb-run is not installed.
struct Rgb {
    int r, g, b;
};

// Points outside the picture are clamped and read the nearest edge pixel, so a misplaced point
// gives a wrong colour, not a bad read. The picture must be loaded and have at least three
// channels.
Rgb At(const PixelImage& img, Vec2 p) {
    // p has its origin at the bottom left; image rows run from the top.
    int x = std::clamp(static_cast<int>(p.x), 0, img.width - 1);
    // In a picture 1080 high, y = 150 from the bottom is row 1079 - 150 = 929 from the top.
    int y = std::clamp(img.height - 1 - static_cast<int>(p.y), 0, img.height - 1);
    const uint8_t* px = &img.pixels[(static_cast<size_t>(y) * img.width + x) * img.channels];
    return {px[0], px[1], px[2]};
}

std::string Show(Rgb c) { return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")"; }

// The limits allow for shading: building 4's material is (208, 32, 32), yet a face passes with red
// as low as 121.
bool Reddish(Rgb c) { return c.r > 120 && c.g < 80 && c.b < 80; }
bool Greenish(Rgb c) { return c.g > 100 && c.r < 80 && c.b < 80; }
// The background's blue is 64, far below the limit, so an empty spot cannot pass for building 9.
bool Bluish(Rgb c) { return c.b > 120 && c.r < 80 && c.g < 110; }
bool Pale(Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; }
bool Yellowish(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 80; }
bool Cyanish(Rgb c) { return c.r < 80 && c.g > 180 && c.b > 180; }
// Green separates this from Yellowish, which needs more than 170 where this needs less, so no
// pixel is both.
bool Orange(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b < 60; }
// These are the channels of kBackground written out again; the two must change together.
bool Background(Rgb c) { return std::abs(c.r - 0x10) < 8 && std::abs(c.g - 0x20) < 8 && std::abs(c.b - 0x40) < 8; }

// Runs the check binary in a fresh virtual display; returns its exit code, with its output in dir/log.txt.
// An empty script runs without --script; `extra` goes on the command line.
int RunInWindow(const fs::path& dir, const std::string& script, const char* size, const std::string& extra = "") {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the command starts.
    if (!script.empty()) std::ofstream(dir / "play.txt") << script;
    // The option -a lets xvfb-run pick a free display number, so runs side by side do not collide.
    // The virtual screen is 1920 x 1080, the size the F11 test expects of a full-screen window.
    // The fixed --dt advances time equally each frame, whatever the speed of the software
    // renderer.
    std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1920x1080x24' " +
                      std::string(QV_CHECK_APP) + " --scene " + e2e::kSceneName + " --size " + size +
                      " --dt 0.016667 --data-dir " + (dir / "data").string() +
                      (script.empty() ? "" : " --script " + (dir / "play.txt").string()) + " " + extra + " > " +
                      (dir / "log.txt").string() + " 2>&1";
    return std::system(cmd.c_str());
}

// Serves as the message of failed assertions; a missing log gives an empty string, not an error.
std::string ReadLog(const fs::path& dir) {
    std::ifstream log(dir / "log.txt");
    return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
}

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

class FrontEndPictures : public test::EngineTest {
protected:
    // Starting the binary is the slow part, so it happens once here and the tests only read its
    // pictures. If it is skipped, dir_ stays empty and exitCode_ stays -1.
    static void SetUpTestSuite() {
        if (!HaveXvfb()) return;
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("qv_e2e_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::string shot1 = (dir_ / "before.png").string(), shot2 = (dir_ / "after.png").string();
        // The first picture is taken before any tap, so it shows the untouched colours. The second
        // waits 0.4 s after the last tap, and quit comes only after it.
        exitCode_ = RunInWindow(dir_,
                                "# taps a building, the button and the other building twice\n"
                                "at 0.3 screenshot " + shot1 + "\n"
                                "at 0.4 tap-building 4\n"
                                "at 0.5 tap-object Canvas/go\n"
                                "at 0.6 double-tap-building 9\n"
                                "at 1.0 screenshot " + shot2 + "\n"
                                "at 1.1 quit\n",
                                "1920x1080");
    }
    static void TearDownTestSuite() {
        // dir_ is empty when nothing was run, and then there is nothing to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before the exit code check: without xvfb-run the code is still -1, and the
        // test would fail instead of skipping.
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run not installed";
        std::string text = ReadLog(dir_);
        ASSERT_EQ(exitCode_, 0) << text;
        ASSERT_TRUE(ReadPng((dir_ / "before.png").string(), before)) << text;
        ASSERT_TRUE(ReadPng((dir_ / "after.png").string(), after)) << text;
        ASSERT_EQ(before.width, 1920);
        ASSERT_EQ(before.height, 1080);
        // The same camera as the scene's, to know where the buildings land.
        Screen::SetSize(1920, 1080);
        // With the screen set to the picture's size, WorldToScreenPoint gives pixel positions that
        // can go straight to At.
        auto* go = GameObject::Create("cam");
        go->transform()->position(e2e::kCameraPosition);
        go->transform()->eulerAngles(e2e::kCameraEuler);
        cam = go->AddComponent<Camera>();
        cam->orthographicSize = e2e::kCameraSize;
    }
    Vec2 Top(Vec3 building) const { return Vec2(cam->WorldToScreenPoint(building + Vec3(0, e2e::kBuildingSize.y, 0))); }
    // The camera stands at z = -20, so the visible side is the one at lower z. For building 4 the
    // point is (-6, 1, -1.5).
    Vec2 Front(Vec3 building) const {
        return Vec2(cam->WorldToScreenPoint(building + Vec3(0, e2e::kBuildingSize.y / 2, -e2e::kBuildingSize.z / 2)));
    }

    static inline fs::path dir_;
    static inline int exitCode_ = -1;
    PixelImage before, after;
    Camera* cam = nullptr;
};

TEST_F(FrontEndPictures, FirstFrameShowsTheSceneWhereTheCameraPutsIt) {
    EXPECT_TRUE(Background(At(before, {960, 1060}))) << Show(At(before, {960, 1060}));
    // The camera at (0, 20, -20), pitched 45 degrees down, looks at the world origin, so this
    // centre pixel is bare ground. The middle pole's top, (0, 3, -3), would lie on the same line
    // of sight if it stood upright; its walk phase leans it aside.
    EXPECT_TRUE(Background(At(before, {960, 540}))) << "between the buildings " << Show(At(before, {960, 540}));
    for (Vec2 p : {Top(e2e::kBuilding4), Front(e2e::kBuilding4)})
        EXPECT_TRUE(Reddish(At(before, p))) << "building 4 " << Show(At(before, p));
    for (Vec2 p : {Top(e2e::kBuilding9), Front(e2e::kBuilding9)})
        EXPECT_TRUE(Bluish(At(before, p))) << "building 9 " << Show(At(before, p));
    // Lit faces differ: the top and the front of one box are not the same shade.
    Rgb top = At(before, Top(e2e::kBuilding4)), front = At(before, Front(e2e::kBuilding4));
    EXPECT_NE(top.r, front.r);
    EXPECT_TRUE(Yellowish(At(before, e2e::kButtonCentre))) << "button " << Show(At(before, e2e::kButtonCentre));
}

TEST_F(FrontEndPictures, RadialGaugeFillsHalfAndLabelIsDrawnOverTheBuilding) {
    const Vec2 c = e2e::kGaugeCentre;
    // 60 pixels from the centre is well inside the 100 pixel radius. The right sample falls in the
    // filled half; the left one must show background, as the empty half draws nothing.
    const float r = e2e::kGaugeSize * 0.3f;
    EXPECT_TRUE(Orange(At(before, c + Vec2(r, 0)))) << Show(At(before, c + Vec2(r, 0)));
    EXPECT_TRUE(Background(At(before, c - Vec2(r, 0)))) << Show(At(before, c - Vec2(r, 0)));
    // The label: pale text pixels somewhere in the box over building 4, none over building 9.
    auto paleIn = [&](const PixelImage& img, Vec3 building) {
        Vec2 s = Vec2(cam->WorldToScreenPoint(building + Vec3(0, e2e::kBuildingSize.y + 1.2f, 0)));
        // Samples every second pixel, 81 x 41 points around the label's centre. Building 9 has no
        // label and must give zero, which shows that the count over building 4 comes from the
        // text.
        int n = 0;
        for (int dy = -40; dy <= 40; dy += 2)
            for (int dx = -80; dx <= 80; dx += 2) n += Pale(At(img, s + Vec2(dx, dy)));
        return n;
    };
    EXPECT_GT(paleIn(before, e2e::kBuilding4), 30);
    EXPECT_EQ(paleIn(before, e2e::kBuilding9), 0);
}

TEST_F(FrontEndPictures, MasksClipAndSpritesKeepTheirTopRowOnTop) {
    const Vec2 m = e2e::kMaskCentre, half = e2e::kMaskSize * 0.5f;
    EXPECT_TRUE(Orange(At(before, m + Vec2(half.x * 0.5f, 0)))) << "inside the mask " << Show(At(before, m + Vec2(half.x * 0.5f, 0)));
    // The child spans x = 860 to 1260 and the mask ends at 1060, so this point at 1160 would be
    // orange if clipping failed.
    EXPECT_TRUE(Background(At(before, m + Vec2(half.x * 2, 0)))) << "clipped part " << Show(At(before, m + Vec2(half.x * 2, 0)));
    // Each sprite row is stretched to 100 pixels, so 50 above and below the centre hits the middle
    // of each row. A flipped picture would swap the two colours.
    Rgb top = At(before, e2e::kSpriteCentre + Vec2(0, 50)), bottom = At(before, e2e::kSpriteCentre - Vec2(0, 50));
    EXPECT_TRUE(top.r > 200 && top.g < 60 && top.b > 200) << "top row " << Show(top);
    EXPECT_TRUE(Greenish(bottom)) << "bottom row " << Show(bottom);
}

TEST_F(FrontEndPictures, EveryCopyOfAnInstancedMeshIsDrawnInItsPlace) {
    for (int i = 0; i < e2e::kCopies; ++i) {
        // Samples the middle of each copy's top face. The ranges leave room for shading of the
        // material's (144, 32, 192).
        Rgb c = At(before, Vec2(cam->WorldToScreenPoint(e2e::CopyPosition(i) + Vec3(0, 0.6f, 0))));
        EXPECT_TRUE(c.r > 70 && c.b > 110 && c.g < 60) << "copy " << i << " " << Show(c);
    }
    // And nothing between them.
    Rgb gap = At(before, Vec2(cam->WorldToScreenPoint(e2e::CopyPosition(0) + Vec3(0.75f, 0.3f, 0))));
    EXPECT_TRUE(Background(gap)) << Show(gap);
}

TEST_F(FrontEndPictures, ACopysWalkPhaseSwaysAndLiftsItAloneInItsBatch) {
    auto purple = [](Rgb c) { return c.r > 70 && c.b > 110 && c.g < 60; };
    auto screen = [this](Vec3 p) { return Vec2(cam->WorldToScreenPoint(p)); };
    const float h = e2e::kPoleHeight * 0.9f;
    for (int i = 0; i < e2e::kPoles; ++i) {
        SCOPED_TRACE("pole " + std::to_string(i));
        // Near the top of the pole: turned about the mesh's z axis by 8 degrees times the phase's sine,
        // then lifted by 0.05 times its size.
        const float s = std::sin(e2e::kPolePhases[i]);
        // For phase pi/2 the sine is 1 and the angle 8 degrees: a point 2.7 up the pole moves 0.38
        // towards negative x and ends at a height of 2.67 plus the lift. Phase 3 pi/2 mirrors it.
        const float a = glm::radians(MeshRenderer::kWalkSwayDegrees * s);
        const Vec3 base = e2e::PolePosition(i);
        const Vec3 shown = base + Vec3(-h * std::sin(a), h * std::cos(a) + MeshRenderer::kWalkLift * std::abs(s), 0);
        EXPECT_TRUE(purple(At(before, screen(shown)))) << Show(At(before, screen(shown)));
        // An exact comparison works here: the sine of phase 0 is exactly 0, and the other two are
        // close to 1 and -1.
        if (s != 0) {
            // The sway of 0.38 exceeds the pole's half thickness of 0.1, so its upright place is
            // empty. A batch that ignored the phases would fail here.
            EXPECT_TRUE(Background(At(before, screen(base + Vec3(0, h, 0))))) << "upright no more";
        } else {
            // A swayed pole would show up about 0.38 to one side, so both sides are checked to
            // prove that the neighbours' phases do not leak into this one.
            for (float side : {-0.4f, 0.4f})
                EXPECT_TRUE(Background(At(before, screen(base + Vec3(side, h, 0))))) << "the phase 0 rests";
        }
    }
}

TEST_F(FrontEndPictures, EffectsAddLightAndGlassLetTheBackgroundThrough) {
    Vec2 glow = Vec2(cam->WorldToScreenPoint(e2e::kGlow));
    // 0.9 units from the centre is still inside the billboard, whose edge is at 1, so this tests
    // the fading and not the empty space beyond.
    Vec3 edge = cam->WorldToScreenPoint(e2e::kGlow + Vec3(e2e::kGlowSize * 0.45f, 0, 0));
    Rgb centre = At(before, glow), rim = At(before, Vec2(edge));
    // The glow's colour has no blue, so blue should stay near the background's 64 while red rises
    // steeply.
    EXPECT_TRUE(centre.r > 180 && centre.g > 70 && centre.b < 140) << "glow centre " << Show(centre);
    EXPECT_LT(rim.r, 80) << "the glow fades out " << Show(rim);
    Rgb glass = At(before, Vec2(cam->WorldToScreenPoint(e2e::kGlass + Vec3(0, 1.5f, 0))));
    // Half white over the background's red of 16 gives about 135 before shading; an opaque or a
    // missing box would fall outside the range.
    EXPECT_TRUE(!Background(glass) && !Pale(glass) && glass.r > 70 && glass.r < 190) << "glass " << Show(glass);
}

TEST_F(FrontEndPictures, AnOverlayShowsThroughTheBuildingInFrontOfIt) {
    // Seen from here towards the camera, the line of sight enters building 9's back face at a
    // height of 1.5, below the roof at 2, so an ordinary object would be hidden.
    const Rgb c = At(before, Vec2(cam->WorldToScreenPoint(e2e::kOverlay)));
    EXPECT_TRUE(c.g > 200 && c.r < 80 && c.b > 110 && c.b < 180) << Show(c);
    // A step aside, on the same building, its own blue.
    const Rgb beside = At(before, Vec2(cam->WorldToScreenPoint(e2e::kOverlay + Vec3(1.3f, 0, 0))));
    EXPECT_TRUE(Bluish(beside)) << Show(beside);
}

TEST_F(FrontEndPictures, TapsReachTheBuildingsAndTheButton) {
    EXPECT_TRUE(Greenish(At(after, Top(e2e::kBuilding4)))) << "tapped building " << Show(At(after, Top(e2e::kBuilding4)));
    // White, not green, shows that the second tap was counted as part of a double tap.
    EXPECT_TRUE(Pale(At(after, Top(e2e::kBuilding9)))) << "double-tapped building " << Show(At(after, Top(e2e::kBuilding9)));
    EXPECT_TRUE(Cyanish(At(after, e2e::kButtonCentre))) << "clicked button " << Show(At(after, e2e::kButtonCentre));
}

TEST(FrontEndWindow, F11FillsTheScreenAndBackAndTheViewFollowsTheNewSize) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run not installed";
    fs::path dir = fs::temp_directory_path() / ("qv_e2e_f11_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string small = (dir / "small.png").string(), full = (dir / "full.png").string(),
                back = (dir / "back.png").string();
    // The window starts smaller than the virtual screen, so filling it changes the size. Each key
    // press is followed by 0.4 s before the next picture, which leaves frames for the resize.
    int rc = RunInWindow(dir,
                         "at 0.1 screenshot " + small + "\nat 0.2 key F11\nat 0.6 screenshot " + full +
                             "\nat 0.7 key F11\nat 1.1 screenshot " + back + "\nat 1.2 quit\n",
                         "1280x720");
    ASSERT_EQ(rc, 0) << ReadLog(dir);
    PixelImage a, b, c;
    ASSERT_TRUE(ReadPng(small, a));
    ASSERT_TRUE(ReadPng(full, b));
    ASSERT_TRUE(ReadPng(back, c));
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    EXPECT_EQ(b.width, 1920);
    EXPECT_EQ(b.height, 1080);
    // F11 again gives the window its size back.
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 720);
    // The camera keeps its shape: building 4 lands at the same share of the screen at both sizes.
    Engine::Get().Reset();
    Screen::SetSize(1920, 1080);
    auto* go = GameObject::Create("cam");
    go->transform()->position(e2e::kCameraPosition);
    go->transform()->eulerAngles(e2e::kCameraEuler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = e2e::kCameraSize;
    Vec2 p = Vec2(cam->WorldToScreenPoint(e2e::kBuilding4 + Vec3(0, e2e::kBuildingSize.y, 0)));
    EXPECT_TRUE(Reddish(At(b, p))) << Show(At(b, p));
    // 1280 / 1920 and 720 / 1080 are both 2/3, so scaling the full-screen point gives the matching
    // pixel in the small window.
    EXPECT_TRUE(Reddish(At(a, p * (2.f / 3.f)))) << Show(At(a, p * (2.f / 3.f)));
    // There is no fixture here, so the test resets the shared engine itself and its camera does
    // not stay behind for later tests.
    Engine::Get().Reset();
    fs::remove_all(dir);
}

TEST(FrontEndWindow, OneScreenshotAfterSomeSecondsThenQuits) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run not installed";
    fs::path dir = fs::temp_directory_path() / ("qv_e2e_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string shot = (dir / "one.png").string();
    // With no script there is no quit command; the run has to end by itself once the picture is
    // taken.
    ASSERT_EQ(RunInWindow(dir, "", "960x540", "--screenshot " + shot + " --after 0.25"), 0) << ReadLog(dir);
    PixelImage img;
    ASSERT_TRUE(ReadPng(shot, img));
    EXPECT_EQ(img.width, 960);
    EXPECT_EQ(img.height, 540);
    // The window is half the reference size, so the button's centre moves from (1700, 150) to
    // (850, 75).
    EXPECT_TRUE(Yellowish(At(img, e2e::kButtonCentre * 0.5f))) << Show(At(img, e2e::kButtonCentre * 0.5f));
    // The run ended at the picture: about 0.25 s of 1/60 s frames, not a run without end.
    EXPECT_NE(ReadLog(dir).find("ran 16 frames"), std::string::npos) << ReadLog(dir);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv
