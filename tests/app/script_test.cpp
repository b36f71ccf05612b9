/*
 * Follows a timed script from text to parsed lines, to actions, to the input the game reads.
 * ParseScript fills a Script sorted by time or gives an error with file and line, and ScriptPlayer
 * runs the lines that are due at each Update, passing screenshots and keys to the callbacks of a
 * ScriptHost. Mistakes in the text show up when parsing, missing objects only when their line
 * runs. Registered actions and the quit request outlive a player, so tests that touch them must
 * clear them.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "support/engine_fixture.h"

namespace qv::app {
namespace {

TEST(ScriptParse, ReadsEveryBuiltInSortedByTime) {
    const char* text =
        "# a comment line\n"
        "\n"
        "at 30 quit\n"
        "at 1.5 tap 960 540   # trailing comment\n"
        "at 2 tap-object Canvas/home/battle\n"
        "at 2 tap-object Main Camera\n"
        "at 3 tap-building 4\n"
        "at 3.2 double-tap-building 4\n"
        "at 4 drag 100 500 400 500 0.5\n"
        "at 5 wheel -1\n"
        "at 6 key F11\n"
        "at 8 screenshot out.png\n";
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "play.txt", s, error)) << error;
    ASSERT_EQ(s.lines.size(), 10u);
    EXPECT_EQ(s.lines.front().action, "tap");
    // Comment and blank lines count, so the number matches what an editor shows. This tap is on
    // the fourth line of the text but comes first by time, ahead of the quit written before it.
    EXPECT_EQ(s.lines.front().line, 4);
    EXPECT_DOUBLE_EQ(s.lines.front().at, 1.5);
    EXPECT_EQ(s.lines.front().args, (std::vector<std::string>{"960", "540"}));
    // Equal times keep file order; a path with a space stays one argument.
    EXPECT_EQ(s.lines[1].args, std::vector<std::string>{"Canvas/home/battle"});
    EXPECT_EQ(s.lines[2].args, std::vector<std::string>{"Main Camera"});
    EXPECT_EQ(s.lines.back().action, "quit");
    EXPECT_DOUBLE_EQ(s.lines.back().at, 30);
}

TEST(ScriptParse, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The numbers 1e39 and 1e300 fit a double but not a float, whose largest value is about
    // 3.4e38, so they must be refused rather than turned into infinity.
    const Case cases[] = {
        {"at 1 fly 3 4", "play.txt:2: unknown action \"fly\""},
        {"tap 1 2", "play.txt:2: expected \"at SECONDS ACTION ...\""},
        {"at soon tap 1 2", "play.txt:2: bad time \"soon\" (0 to 1000000 seconds)"},
        {"at -1 quit", "play.txt:2: bad time \"-1\" (0 to 1000000 seconds)"},
        {"at 1e300 quit", "play.txt:2: bad time \"1e300\" (0 to 1000000 seconds)"},
        {"at 1 wheel 1e39", "play.txt:2: bad number \"1e39\" for wheel"},
        {"at 1 drag 0 0 1 1 1e300", "play.txt:2: bad number \"1e300\" for drag"},
        {"at 1 tap 5", "play.txt:2: tap takes 2 arguments"},
        {"at 1 tap 5 six", "play.txt:2: bad number \"six\" for tap"},
        {"at 1 quit now", "play.txt:2: quit takes 0 arguments"},
        {"at 1 drag 0 0 1 1 -2", "play.txt:2: negative drag time"},
        {"at 1 key Hyper", "play.txt:2: unknown key \"Hyper\""},
        {"at 1 screenshot", "play.txt:2: screenshot takes 1 argument"},
        {"at 1 clock 36h later", "play.txt:2: clock takes 1 argument"},
        {"at 1 clock soon", "play.txt:2: bad clock jump \"soon\" (a whole number with s, m, h or d, as in +36h)"},
        {"at 1 background now", "play.txt:2: background takes 0 arguments"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        // The bad line comes after a good one, so the expected line number is 2 and a parser that
        // always reported the first line would fail.
        EXPECT_FALSE(ParseScript(std::string("at 0 wheel 1\n") + c.line + "\n", "play.txt", s, error)) << c.line;
        EXPECT_EQ(error, c.message);
    }
}

TEST(ScriptParse, ClockJumps) {
    // A jump is an optional single sign, whole digits and one lower-case unit, so "+36h" gives 36
    // * 3600 = 129600 seconds. A number without a unit, a unit without a number, a fraction, a
    // second sign and a jump too large are all refused.
    const struct {
        const char* text;
        bool ok;
        double seconds;
    } cases[] = {
        {"+36h", true, 36 * 3600.0}, {"-2d", true, -2 * 86400.0}, {"90m", true, 5400}, {"15s", true, 15},
        {"+0s", true, 0},            {"36", false, 0},            {"h", false, 0},     {"+h", false, 0},
        {"1.5h", false, 0},          {"+36H", false, 0},          {"--2d", false, 0},  {"2w", false, 0},
        {"+99999999999d", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no good case expects, so "+0s" passes only if the call really writes
        // its zero.
        double s = -1;
        EXPECT_EQ(ParseClockJump(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s, c.seconds) << c.text;
        }
    }
}

TEST(ScriptParse, KeyNames) {
    KeyCode k;
    ASSERT_TRUE(ScriptKeyCode("F11", k));
    // Holds as long as the function keys have consecutive codes, F11 being ten after F1.
    EXPECT_EQ(static_cast<int>(k), static_cast<int>(KeyCode::F1) + 10);
    ASSERT_TRUE(ScriptKeyCode("A", k));
    EXPECT_EQ(k, KeyCode::A);
    ASSERT_TRUE(ScriptKeyCode("Back", k));
    EXPECT_EQ(k, KeyCode::Escape);
    EXPECT_FALSE(ScriptKeyCode("F13", k));
    EXPECT_FALSE(ScriptKeyCode("", k));
}

class ScriptPlayTest : public test::EngineTest {
protected:
    void TearDown() override {
        // Without these two calls, dump-state would stay registered and a quit asked for by one
        // test would still stand in the next.
        ScriptActions::ClearRegistered();
        Application::ClearQuit();
        EngineTest::TearDown();
    }
};

TEST_F(ScriptPlayTest, GameActionsRunAtTheirTimeAndFailuresEndTheRun) {
    std::vector<std::pair<double, std::string>> calls;
    double clock = 0;
    // The action holds references to calls and clock, so it may only run while this test's locals
    // exist.
    ASSERT_TRUE(ScriptActions::Register("dump-state", [&](const std::vector<std::string>& args, std::string& error) {
        if (args.empty()) {
            error = "needs a path";
            return false;
        }
        calls.emplace_back(clock, args[0]);
        return true;
    }));
    // A built-in name is refused, so a game action cannot replace tap.
    EXPECT_FALSE(ScriptActions::Register("tap", [](const auto&, std::string&) { return true; }));

    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript("at 0.5 dump-state a.json\nat 1 dump-state b.json\nat 2 dump-state\n", "s", s, error))
        << error;
    ScriptPlayer player(s, {});
    // The loop counter is the clock the action records. Steps of 0.25 are exact in binary, so 0.5,
    // 1 and 2 are hit precisely, and the failure at 2 ends the loop before 3.
    for (clock = 0; clock < 3 && !player.failed(); clock += 0.25) player.Update(clock);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[0].first, 0.5);
    EXPECT_EQ(calls[1].second, "b.json");
    ASSERT_TRUE(player.failed());
    // The message is built from the script's name, the line, the action and the text the action
    // itself put in error.
    EXPECT_EQ(player.error(), "s:3: dump-state: needs a path");
}

TEST_F(ScriptPlayTest, MissingObjectsAreReportedWithTheirLine) {
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript("at 0 wheel 1\nat 0.1 tap-object home/battle\n", "s", s, error));
    ScriptPlayer player(s, {});
    // Only the wheel line is due at 0; the missing object is not looked for until the time passes
    // 0.1.
    player.Update(0);
    EXPECT_FALSE(player.failed());
    player.Update(0.2);
    ASSERT_TRUE(player.failed());
    EXPECT_EQ(player.error(), "s:2: no active object \"home/battle\"");

    ASSERT_TRUE(ParseScript("at 0 tap-building 7\n", "s", s, error));
    ScriptPlayer second(s, {});
    GameObject::Create("7")->layer = 3;  // named like a building, but not on a team layer
    second.Update(0);
    EXPECT_EQ(second.error(), "s:1: no building \"7\" on the team layers");
}

TEST_F(ScriptPlayTest, ScreenshotsAndKeysGoToTheHostAndQuitAsksTheLoopToStop) {
    std::vector<std::string> shots, keys;
    ScriptHost host;
    host.screenshot = [&](const std::string& p) { shots.push_back(p); };
    host.key = [&](const std::string& k) {
        keys.push_back(k);
        return true;
    };
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript("at 1 key F11\nat 1 screenshot a.png\nat 2 quit\n", "s", s, error));
    ScriptPlayer player(s, host);
    player.Update(0.5);
    EXPECT_TRUE(shots.empty());
    // Both lines for this time run in one Update. The quit is still waiting, so the player is not
    // done.
    player.Update(1.0);
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(keys, std::vector<std::string>{"F11"});
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(player.done());
    player.Update(2.0);
    // The quit only raises a flag for the main loop to read, which is why the test can go on after
    // it.
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(player.done());
}

}  // namespace
}  // namespace qv::app

namespace qv::app {
namespace {

// Plays a script frame by frame through the real input service and records what the game would see.
class ScriptInputTest : public test::EngineTest {
protected:
    // What the game would read in one frame; taps is 0 when there is no touch.
    struct Seen {
        bool held, down, up;
        Vec2 pos;
        int taps;
    };
    std::vector<Seen> Play(const char* text, int frames, double dt = 0.1) {
        Script s;
        std::string error;
        EXPECT_TRUE(ParseScript(text, "s", s, error)) << error;
        ScriptPlayer player(s, {});
        std::vector<Seen> seen;
        for (int f = 0; f < frames; ++f) {
            // The player goes before the engine's frame, so a press is seen in the frame of its
            // own time and entry f of the result stands for f * dt.
            player.Update(f * dt);
            Frames(1, dt);
            int taps = Input::touchCount() > 0 ? Input::GetTouch(0).tapCount : 0;
            seen.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                            Input::mousePosition(), taps});
        }
        EXPECT_FALSE(player.failed()) << player.error();
        // The caller must ask for enough frames for the script to finish, or this fails.
        EXPECT_TRUE(player.done());
        return seen;
    }
};

TEST_F(ScriptInputTest, DragPressesMovesAcrossTheFramesAndReleasesAtTheEnd) {
    // With frames of 0.1 s the press falls in frame 1 and the 0.4 s of movement end in frame 5,
    // which has both the release and the end position. Frames 2 to 4 lie strictly between.
    auto seen = Play("at 0.1 drag 100 500 400 200 0.4\n", 8);
    EXPECT_FALSE(seen[0].held);
    EXPECT_TRUE(seen[1].down);
    EXPECT_EQ(seen[1].pos, Vec2(100, 500));
    for (int f = 2; f <= 4; ++f) {
        EXPECT_TRUE(seen[f].held) << f;
        EXPECT_GT(seen[f].pos.x, seen[f - 1].pos.x) << f;
        EXPECT_LT(seen[f].pos.y, seen[f - 1].pos.y) << f;
    }
    EXPECT_TRUE(seen[5].up);
    EXPECT_EQ(seen[5].pos, Vec2(400, 200));
    EXPECT_FALSE(seen[6].held);
}

TEST_F(ScriptInputTest, TapsAreHeldOneFrameAndADoubleTapCountsTwo) {
    auto* b = GameObject::Create("4");
    // A layer on which tap-building finds its target, unlike layer 3 in the test of missing
    // objects.
    b->layer = 8;
    auto* camObj = GameObject::Create("cam");
    camObj->transform()->position({0, 0, -10});
    camObj->AddComponent<Camera>();
    auto seen = Play("at 0 tap 960 540\nat 0.3 double-tap-building 4\n", 9);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].pos, Vec2(960, 540));
    EXPECT_TRUE(seen[1].up);
    // The building at the origin sits in the middle of the screen.
    int downs = 0, lastTaps = 0;
    // Starts at frame 3, the time 0.3 of the double tap, so the press of the plain tap is not
    // counted. The tap count is taken from the last press, the one that must read 2.
    for (int f = 3; f < 9; ++f) {
        if (!seen[f].down) continue;
        ++downs;
        lastTaps = seen[f].taps;
        EXPECT_NEAR(seen[f].pos.x, Screen::width() / 2.f, 0.5f);
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(lastTaps, 2);
}

}  // namespace
}  // namespace qv::app
