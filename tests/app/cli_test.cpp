// The binary's scripted runs without a window: exit codes and the line numbers in its messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "e2e_scene.h"
#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder for the script, the log and the game's data. Play overwrites the
// script and the log on every call, but the data folder lasts for the whole test, so a later run
// sees the store that an earlier one left.
class HeadlessScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("qv_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // The folder goes even after a failure, which is why the checks stream the log into their
    // messages.
    void TearDown() override { fs::remove_all(dir); }
    // Runs the script headless in the check scene; returns the exit code, with stderr in `log`.
    int Play(const std::string& script, const std::string& extra = "") {
        // The unnamed stream closes at the end of this statement, so the script is flushed to disk
        // before the game opens it.
        std::ofstream(dir / "play.txt") << script;
        // The string goes through a shell and `extra` is added unquoted, so it may carry several
        // arguments at once, such as "--dt 0.05".
        std::string cmd = std::string(QV_CHECK_APP) + " --headless --scene " + qv::e2e::kSceneName + " --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "play.txt").string() + " " + extra + " > " +
                          (dir / "log.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(dir / "log.txt");
        // Replaces the text of the previous run, so a check after the second Play in a test cannot
        // match a message left by the first.
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A run killed by a signal has no exit code and reads as -1, which differs from both 0 and
        // 2, the codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
    std::string log;
};

TEST_F(HeadlessScript, ActionsRunAndQuitEndsTheRun) {
    // The screenshot stands on the seventh line of this script, the number its message must carry;
    // without a window it is skipped and the run still ends with 0.
    EXPECT_EQ(Play("at 0.1 tap-building 4\n"
                   "at 0.2 double-tap-building 9\n"
                   "at 0.3 tap-object Canvas/go\n"
                   "at 0.4 drag 100 500 400 500 0.2\n"
                   "at 0.5 wheel -1\n"
                   "at 0.5 key Space\n"
                   "at 0.6 screenshot never.png\n"
                   "at 0.8 quit\n"),
              0)
        << log;
    EXPECT_NE(log.find("play.txt:7: no window, screenshot skipped"), std::string::npos) << log;
    // The script names the picture without a folder, so it would land in the working directory,
    // which the game shares with the test.
    EXPECT_FALSE(fs::exists("never.png"));
}

TEST_F(HeadlessScript, UnknownActionsAndMissingObjectsExitWithTwoAndTheirLine) {
    EXPECT_EQ(Play("at 0 wheel 1\n# nothing\nat 1 fly 3 4\n"), 2);
    EXPECT_NE(log.find("play.txt:3: unknown action \"fly\""), std::string::npos) << log;

    // The quit at 5 s would end the run with 0, so a code of 2 shows that the missing object
    // decided the outcome.
    EXPECT_EQ(Play("at 0.1 tap-object Canvas/nothing\nat 5 quit\n"), 2);
    EXPECT_NE(log.find("play.txt:1: no active object \"Canvas/nothing\""), std::string::npos) << log;

    EXPECT_EQ(Play("at 0.1 tap-building 26\n"), 2);
    EXPECT_NE(log.find("play.txt:1: no building \"26\""), std::string::npos) << log;
}

TEST_F(HeadlessScript, TheMainMenuTakesASnapshotOfTheStoreAsItStarts) {
    // Built by hand because Play always names the check scene and passes a script; here three
    // frames of Main are enough.
    const std::string cmd = std::string(QV_CHECK_APP) + " --headless --scene Main --frames 3 --data-dir " +
                            (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.snapshot-1.db"));
}

TEST_F(HeadlessScript, AWaitForASceneHoldsTheLinesAfterItUntilTheSceneIsOnView) {
    // From the loading screen: the hub comes some seconds later, and the dump sees it.
    const fs::path ui = dir / "ui.json";
    // By the clock alone the dump at 0.2 s would run during loading. It finds the hub only if the
    // wait holds back the lines below it.
    std::ofstream(dir / "play.txt") << "at 0.1 wait-scene Main\nat 0.2 dump-ui " << ui.string() << "\nat 0.3 quit\n";
    const std::string cmd = std::string(QV_CHECK_APP) + " --headless --dt 0.05 --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "play.txt").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(ui);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_array());
    bool battle = false;
    // The battle button belongs to the hub, so its path in the dump tells the hub from the loading
    // screen.
    for (const auto& e : dump) battle = battle || e["path"] == "Canvas/home/battle";
    EXPECT_TRUE(battle) << "the dump ran on the hub";

    // The number after the scene's name is the longest wait in seconds. When it runs out the
    // script fails with the line of the wait, and a word in its place, as in the next case, is
    // refused.
    EXPECT_EQ(Play("at 0.1 wait-scene Nowhere 1\nat 0.2 quit\n", "--dt 0.05"), 2);
    EXPECT_NE(log.find("play.txt:1: scene \"Nowhere\" not on view after 1 s"), std::string::npos) << log;
    EXPECT_EQ(Play("at 0.1 wait-scene Main soon\n"), 2);
    EXPECT_NE(log.find("play.txt:1: bad wait \"soon\""), std::string::npos) << log;
}

TEST_F(HeadlessScript, WithoutQuitTheRunEndsAfterTheLastLine) {
    EXPECT_EQ(Play("at 0.2 wheel 1\n", "--dt 0.05"), 0) << log;
    // 0.2 s plus the one second of grace at 0.05 s a frame: about 25 frames, not the default 600.
    EXPECT_NE(log.find("ran 2"), std::string::npos) << log;
}

// The home territory's levels reach the player's buildings when a battle starts: 2 soldiers a level,
// a damaged level held to what the territory can reach, the other teams untouched.
TEST_F(HeadlessScript, TheBattleStartsWithTheTerritoryBonusOnThePlayersBuildings) {
    // The test writes the store in its own process and must close it before the game starts, so
    // that the run finds the levels on disk.
    ASSERT_TRUE(qv::Store::Open((dir / "data").string()));
    qv::Store::SetInt("barracks", 3);
    qv::Store::SetInt("tower", 999);   // beyond the watchtower's top level, 36
    qv::Store::SetInt("stable", -4);   // below 0
    qv::Store::Close();
    const std::string level = std::string(QV_TEST_FIXTURES) + "/starting-garrisons.json";
    // The dump comes at 0.05 s, as near the start as it can be, so that growth hardly changes the
    // garrisons before they are compared.
    ASSERT_EQ(Play("at 0.05 dump-state " + (dir / "state.json").string() + "\nat 0.1 quit\n",
                   "--level-file " + level),
              0)
        << log;
    std::ifstream in(dir / "state.json");
    const auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << log;
    // Each figure is the level file's garrison plus 2 for each territory level. The barracks get 4
    // + 2 * 3 = 10; the watchtower's 999 counts as 36, giving 3 + 2 * 36 = 75.
    const struct {
        const char* id;
        double garrison;
    } cases[] = {{"1", 10},        // red castle, no level stored
                 {"2", 4 + 6},     // red barracks, level 3
                 {"3", 3 + 72},    // red watchtower, "tower" held to 36
                 {"4", 9},         // red stable, a negative level reads 0
                 {"5", 8},         // the opponent's barracks
                 {"6", 4}};        // a neutral stable
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto b = std::find_if(state["buildings"].begin(), state["buildings"].end(),
                                    [&](const auto& j) { return j["id"] == c.id; });
        // Stops here when the id is absent, since the next check reads through the iterator.
        ASSERT_NE(b, state["buildings"].end());
        // A twentieth of a second of growth or of draining back towards the capacity.
        EXPECT_NEAR((*b)["garrison"].get<double>(), c.garrison, 0.2);
    }
    // Holding a level to its range is not silent: the log names the key, the stored value and the
    // range allowed.
    EXPECT_NE(log.find("\"tower\": territory level 999 is outside 0..36"), std::string::npos) << log;
    EXPECT_NE(log.find("\"stable\": territory level -4 is outside 0..31"), std::string::npos) << log;
}

// The hub started once a day for eight days (two starts on the third), each run on a clock set with
// --clock and moved by the script, and the store read after each start.
TEST_F(HeadlessScript, TheSignInPaysADayAtEachFirstStartOfTheDay) {
    const std::string data = (dir / "data").string();
    // Every run starts on 5 January and the script's first line moves the clock on by whole days,
    // so an offset of 2 plays on 7 January at the given hour.
    auto start = [&](int dayOffset, const std::string& at) {
        std::ofstream(dir / "day.txt") << "at 0 clock +" << dayOffset << "d\nat 1.5 quit\n";
        const std::string cmd = std::string(QV_CHECK_APP) + " --headless --scene Main --clock 2027-01-05T" + at +
                                " --data-dir " + data + " --script " + (dir / "day.txt").string() + " > " +
                                (dir / "log.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };
    // The amounts are running totals after each start, not the day's own reward. The third day
    // adds 15 to 15 and makes 30, the second start that day leaves 30, the seventh day adds 35
    // shards and no diamonds, and the count goes on to 8 after it.
    const struct {
        int offset;
        const char* at;
        int32_t signNum, diamonds, shards;
    } days[] = {{0, "08:00:00", 1, 5, 0},    {1, "08:00:00", 2, 15, 0},  {2, "08:00:00", 3, 30, 0},
                {2, "21:00:00", 3, 30, 0},   {3, "08:00:00", 4, 50, 0},  {4, "08:00:00", 5, 80, 0},
                {5, "08:00:00", 6, 81, 0},   {6, "23:59:00", 7, 81, 35}, {7, "08:00:00", 8, 121, 35}};
    for (const auto& d : days) {
        SCOPED_TRACE(std::to_string(d.offset) + " " + d.at);
        ASSERT_TRUE(qv::Store::Open(data));
        // Written anew before every start, so that its absence afterwards can only come from the
        // run just made.
        qv::Store::SetInt("KillDay", 100);  // yesterday's progress, gone with a new day
        qv::Store::Close();
        start(d.offset, d.at);
        ASSERT_TRUE(qv::Store::Open(data));
        EXPECT_EQ(qv::Store::GetInt("signNum"), d.signNum);
        EXPECT_EQ(qv::Store::GetInt("Diamonds"), d.diamonds);
        EXPECT_EQ(qv::Store::GetInt("Fragment"), d.shards);
        const std::string day = qv::Store::GetString("signData");
        // Only the date is compared, as the time of day follows the run. The day is padded to two
        // digits: offset 0 gives "05", offset 5 gives "10" with nothing put before it.
        EXPECT_EQ(day.substr(0, 10), "2027-01-" + std::to_string(5 + d.offset).insert(0, 5 + d.offset < 10 ? "0" : ""));
        // Only the repeated start uses this hour, so the hour marks it. The start at 23:59 is late
        // but is still the first of its day.
        const bool repeat = std::string(d.at) == "21:00:00";
        EXPECT_EQ(qv::Store::HasKey("KillDay"), repeat) << "a second start on one day keeps its counters";
        // Each run ends by quitting: the moment is kept, and a day away fills the pot.
        EXPECT_FALSE(qv::Store::GetString("LastTime").empty());
        // The first start has no earlier run to be away from. Later gaps range from about 8 to 40
        // hours and all give 72, while two hours give 24 in the background test, so the pot is
        // full by then.
        if (d.offset > 0) {
            EXPECT_FLOAT_EQ(qv::Store::GetFloat("OnlineRevenue", 0), 72);
        }
        qv::Store::Close();
    }
}

// A headless run draws no frame, so nothing lays the hub out but input: the first dump and the first
// tap-object still see the screen as it is, and the dump follows the strip's slide.
TEST_F(HeadlessScript, DumpsAndTapsByNameSeeTheHubAsDrawnFromTheFirstFrame) {
    const std::string data = (dir / "data").string();
    ASSERT_TRUE(qv::Store::Open(data));
    // With the day already signed, the taps below reach the hub's own buttons.
    qv::Store::SetString("signData", "2027-01-05 07:00:00");  // signed in today: no pop-up over the hub
    qv::Store::SetInt("signNum", 1);
    qv::Store::Close();
    const fs::path before = dir / "before.json", slid = dir / "slid.json", more = dir / "more.json";
    // Each dump leaves time for the movement before it: 0.6 s for the shop to slide in, 0.8 s for
    // the pop-up to open. The hub is brought back in between, because the + button is tapped from
    // there.
    std::ofstream(dir / "hub.txt") << "at 0.5 dump-ui " << before.string() << "\n"
                                   << "at 0.6 tap-object Canvas/bottom/shopBtn\n"
                                   << "at 1.2 dump-ui " << slid.string() << "\n"
                                   << "at 1.3 tap-object Canvas/bottom/homeBtn\n"
                                   << "at 1.8 tap-object Canvas/top/diamond/diamonds/add\n"
                                   << "at 2.6 dump-ui " << more.string() << "\nat 2.7 quit\n";
    // The width given here is the one the shop must fill in the check below.
    const std::string cmd = std::string(QV_CHECK_APP) + " --headless --scene Main --size 2400x1080" +
                            " --clock 2027-01-05T08:00:00 --data-dir " + data + " --script " +
                            (dir / "hub.txt").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Returns the rectangle of the first entry with this path, or a null value when there is none,
    // so the is_array checks also prove that the object was in the dump.
    auto rectOf = [](const fs::path& file, const std::string& path) {
        std::ifstream in(file);
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        for (const auto& e : dump)
            if (e["path"] == path) return e["rect"];
        return nlohmann::json();
    };
    const nlohmann::json bar = rectOf(before, "Canvas/bottom/shopBtn");
    ASSERT_TRUE(bar.is_array());
    EXPECT_LT(bar[1].get<float>(), 100) << "the bar at the foot of the screen: " << bar;
    const nlohmann::json shop = rectOf(slid, "Canvas/shop");
    ASSERT_TRUE(shop.is_array());
    EXPECT_NEAR(shop[0].get<float>(), 0, 0.5f) << "the shop slid into view: " << shop;
    EXPECT_NEAR(shop[2].get<float>(), 2400, 0.5f) << shop;
    EXPECT_TRUE(rectOf(more, "Canvas/getMore").is_array()) << "the small + button opened its pop-up";
}

// Going to the background and coming back two hours later, within one run: the pot pays the time
// away once, and quitting banks it.
TEST_F(HeadlessScript, TimeInTheBackgroundFillsThePot) {
    // The background line stands before the clock line of the same moment, so the two hours pass
    // while the game is away and not during play.
    std::ofstream(dir / "away.txt") << "at 1 background\nat 1 clock +2h\nat 3 foreground\nat 3.5 quit\n";
    const std::string cmd = std::string(QV_CHECK_APP) + " --headless --scene Main --clock 2027-01-05T08:00:00" +
                            " --data-dir " + (dir / "data").string() + " --script " + (dir / "away.txt").string() +
                            " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ASSERT_TRUE(qv::Store::Open((dir / "data").string()));
    const float banked = qv::Store::GetFloat("OnlineRevenue", 0);
    // Two hours are worth 24. Paying them both on return and on quitting would give 48 and break
    // the upper bound, which leaves only 0.05 for the play itself.
    EXPECT_GE(banked, 24);
    EXPECT_LT(banked, 24.05f) << "two hours away and a second and a half of play";
    qv::Store::Close();
}

}  // namespace

// A run is repeated by its seed and its step: "1/60" names the headless default step exactly.
TEST(HeadlessStep, OneSixtiethIsTheDefaultStep) {
    const fs::path dir = fs::temp_directory_path() / ("qv_step_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int run = 0;
    // Returns only what the game prints to stdout; stderr is dropped so that messages there cannot
    // make two equal runs differ.
    auto line = [&](const std::string& extra) {
        const fs::path out = dir / "line.txt";
        // Every call gets a new data folder, data1 and then data2, so nothing the first run saves
        // can change the second.
        const std::string cmd = std::string(QV_CHECK_APP) + " --headless --level 1 --autoplay --seed 4 --data-dir " +
                                (dir / ("data" + std::to_string(++run))).string() + " " + extra + " > " +
                                out.string() + " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string byDefault = line("");
    // Guards the comparison below, which two empty outputs would also pass.
    EXPECT_NE(byDefault.find("\"result\""), std::string::npos) << byDefault;
    EXPECT_EQ(line("--dt 1/60"), byDefault);
    fs::remove_all(dir);
}

namespace {

// Runs the binary with these arguments (no shell in between); its exit code, with stdout and stderr in `out`.
int RunApp(const std::vector<std::string>& args, std::string& out) {
    // The child writes both its streams into this pipe and the parent reads them from the other
    // end. Going without a shell lets empty arguments, "#" and escape characters arrive exactly as
    // written.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        // execv wants the program's name first, pointers to non-const characters and a null at the
        // end. The pointers lead into `args`, which outlives the call.
        std::vector<char*> argv{const_cast<char*>(QV_CHECK_APP)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QV_CHECK_APP, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out.clear();
    char buf[4096];
    // Reads until every write end is closed, and only then waits for the child. Waiting first
    // could hang both sides, with the child blocked on a full pipe.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program that could not be started shows as 127, and one ended by a signal as -1, so
    // neither passes for a refused value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HeadlessScript, BadValuesExitWithTwoAndOneLine) {
    // 1e400 is valid JSON but lies beyond what a double can hold.
    std::ofstream(dir / "huge.json") << R"({"level": 1e400})";
    std::ofstream(dir / "far.txt") << "at 1e300 quit\n";
    const std::string d = dir.string();
    // `args` follow the common ones, and `line` is a part of the message expected. "#4294967299"
    // is 2^32 + 3, which would turn into 3 if cut to 32 bits, so it must be refused as a value;
    // "#99" is well formed and fails only because no such scene exists. The escape sequence must
    // come back spelled out as plain characters.
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--dt", "1e-5"}, "bad value for --dt: \"1e-5\""},
        {{"--autoplay", "--level", "1", "--dt", "1e-300"}, "bad value for --dt: \"1e-300\""},
        {{"--frames", "99999999999"}, "bad value for --frames"},
        {{"--seconds", "1e300"}, "bad value for --seconds"},
        {{"--after", "1e300", "--screenshot", "x.png"}, "bad value for --after"},
        {{"--script", d + "/far.txt"}, "far.txt:1: bad time \"1e300\""},
        {{"--scene", "#abc"}, "bad value for --scene: \"#abc\""},
        {{"--scene", "#"}, "bad value for --scene: \"#\""},
        {{"--scene", "#4294967299"}, "bad value for --scene: \"#4294967299\""},
        {{"--scene", "#-1"}, "bad value for --scene: \"#-1\""},
        {{"--scene", "#99"}, "unknown scene \"#99\""},
        {{"--scene", "36"}, "unknown scene \"36\""},
        {{"--scene", "Nowhere"}, "unknown scene \"Nowhere\""},
        {{"--scene", "\x1b[2J"}, "unknown scene \"\\x1b[2J\""},
        {{"--script", d}, "is a folder"},
        {{"--level-file", d}, "is a folder, not a level file"},
        {{"--level-file", ""}, "bad value for --level-file: \"\""},
        {{"--script", ""}, "bad value for --script: \"\""},
        {{"--screenshot", ""}, "bad value for --screenshot: \"\""},
        {{"--heroes", "1,4,1"}, "--heroes names hero 1 twice"},
        {{"--autoplay", "--level", "1", "--style", "expert"}, "bad value for --style: \"expert\""},
        {{"--level-file", d + "/huge.json"}, "huge.json: level: number \"1e400\" is out of range"},
    };
    for (const auto& c : cases) {
        // Two frames keep a run short should it accept the bad value. The case's own arguments
        // come last, so a --frames among them follows this one.
        std::vector<std::string> args{"--headless", "--frames", "2", "--data-dir", d + "/data"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(RunApp(args, out), 2) << c.line << "\n" << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // stdout and stderr are counted together, so a second message or a stray result line on
        // either stream fails the case.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no escape code reaches the terminal";
    }
}

TEST_F(HeadlessScript, HeroesAreDeployedForAnyRun) {
    std::string out;
    ASSERT_EQ(RunApp({"--headless", "--scene", "Main", "--frames", "2", "--heroes", "0,3", "--data-dir",
                      (dir / "data").string()},
                     out),
              0)
        << out;
    // RunApp has waited for the game to exit, so the store is no longer in use and holds what the
    // run saved.
    ASSERT_TRUE(qv::Store::Open((dir / "data").string()));
    EXPECT_EQ(qv::Store::GetString("0"), "up");
    EXPECT_EQ(qv::Store::GetString("3"), "up");
    // A hero left out of the list gets no entry at all, rather than one with another value.
    EXPECT_FALSE(qv::Store::HasKey("1"));
    qv::Store::Close();
}

}  // namespace
