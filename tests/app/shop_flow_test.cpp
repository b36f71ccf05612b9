// From the hub's shop to a battle, as a player goes, in a window under Xvfb: a draw pays the fiftieth hero
// shard, the barracks unlock and deploy that hero, and the battle the home screen starts shows its skill.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/clock.h"
#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;

TEST(ShopToBattle, ADrawnShardUnlocksAHeroWhoseSkillTheNextBattleShows) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const fs::path dir = fs::temp_directory_path() / ("qv_shop_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The store is filled here and closed before the game starts, so that two processes never have
    // it open at once.
    ASSERT_TRUE(qv::Store::Open((dir / "data").string()));
    // One short of the fifty the hero costs: the draw brings it to 50 and the unlocking spends
    // them all, which is why 0 is expected at the end.
    qv::Store::SetInt("Fragment", 49);
    qv::Store::SetInt("Diamonds", 300);
    qv::Store::SetInt("Language", 0);
    // Signed in today already, so no calendar covers the screens.
    qv::Store::SetString("signData", qv::Clock::Now().ToText());
    qv::Store::Close();
    const fs::path ui = dir / "ui.json";
    // The order matters: the shard must be drawn before the hero can be unlocked, and the hero
    // unlocked before "up" can deploy it. The battle is given from 8.5 to 16 to load and show its
    // skill bar before the dump.
    std::ofstream(dir / "play.txt") << "at 1 tap-object Canvas/bottom/shopBtn\n"
                                       "at 2 tap-object Canvas/shop/heroStand/draw\n"
                                       "at 3 tap-object Canvas/heroDraw/get\n"
                                       "at 4 tap-object Canvas/bottom/barracksBtn\n"
                                       "at 5 tap-object Canvas/barracks/hero/heroSr/Content/3\n"
                                       "at 6 tap-object Canvas/barracks/heroIntroduction/heroLock\n"
                                       "at 6.5 tap-object Canvas/barracks/heroIntroduction/up\n"
                                       "at 7 tap-object Canvas/barracks/heroIntroduction/return\n"
                                       "at 7.5 tap-object Canvas/bottom/homeBtn\n"
                                       "at 8.5 tap-object Canvas/home/battle\n"
                                       "at 16 dump-ui "
                                    << ui.string() << "\nat 16.5 quit\n";
    const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(QV_CHECK_APP) +
                            " --size 960x540 --dt 1/60 --scene Main --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "play.txt").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream logFile(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    // The value from std::system is a wait status, not an exit code. WIFEXITED rules out an end by
    // a signal, and only then does WEXITSTATUS mean anything.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    // Opened again once the game has ended, to read what it saved. The defaults of -1 tell a
    // missing key from a stored 0.
    ASSERT_TRUE(qv::Store::Open((dir / "data").string()));
    EXPECT_EQ(qv::Store::GetString("3", ""), "up");
    EXPECT_EQ(qv::Store::GetInt("Fragment", -1), 0);
    EXPECT_EQ(qv::Store::GetInt("HeroDay", -1), 1);
    qv::Store::Close();
    std::ifstream in(ui);
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The dump is searched as plain text. The closing quote is part of the pattern, so a longer
    // name that merely begins with Shield does not match.
    EXPECT_NE(dump.find("skills/Shield\""), std::string::npos) << "the shield hero's skill is on the bar";
    EXPECT_EQ(dump.find("skills/Meteorite\""), std::string::npos) << "and no hero that was not deployed";
    // A failed ASSERT returns before this and leaves the folder for a look.
    fs::remove_all(dir);
}

}  // namespace
