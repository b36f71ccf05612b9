// The HUD's start, clock, pause, help and panel animations.
#include <gtest/gtest.h>

#include "platform/ui/event_system.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/clock_text.h"
#include "shell_fixture.h"

namespace qv::test {
namespace {

// Drives the HUD through its own methods and watches the battle clock, the time scale and the
// panels. Opening a panel stops game time at once, while its animation runs on real time; closing
// one fades it out first and lets play resume at the end. Tests therefore wait about 0.9 seconds
// for an animation to finish, and look earlier when the state in between matters. Most start with
// Level and then ClickStart, because a level begins with time stopped behind the start overlay.
class HudFlowTest : public ShellTest {
protected:
    // The dimmer is the image on the panel's parent, not on the panel itself.
    static float Dimmer(const Ref<GameObject>& panel) {
        return panel->transform()->parent()->gameObject()->GetComponent<Image>()->color.a;
    }
    static bool Page(const Ref<GameObject>& help, size_t i) { return help->transform()->GetChild(i)->gameObject()->activeSelf(); }
};

// Fractions are cut, not rounded, so 59.99 stays at 59. 3909 is 3600 + 5 * 60 + 9, hours may take
// more than two digits, and negatives show zero. 1e12 is held at the largest int32, 2147483647,
// which is 596523 hours, 14 minutes and 7 seconds.
TEST(ClockText, WholeSecondsAsHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59.99, "00:00:59"}, {3909, "01:05:09"}, {3909.9, "01:05:09"},
                 {360000, "100:00:00"}, {-5, "00:00:00"}, {1e12, "596523:14:07"}};
    for (const auto& c : cases) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(DecimalText(12.5f), "12.5");
    EXPECT_EQ(DecimalText(3), "3");
    // A large value must stay in plain digits, where default formatting could switch to an
    // exponent.
    EXPECT_EQ(DecimalText(1e7f), "10000000");
}

TEST_F(HudFlowTest, TheBattleWaitsAtTheStartOverlayUntilTheTap) {
    Level("4");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(ui->start));
    EXPECT_EQ(ui->levelName->text, "Level 4");
    // The cover shrinks and the label pulses in real time although the battle waits.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(ui->transition->transform()->localScale().x, 0);
    EXPECT_GT(ui->startText->transform()->localScale().x, 1.02f);
    EXPECT_LT(ui->timer, 0.02f);  // only the frame that set the wait

    // Level 4 goes straight into play; level 1 opens the help here and stays paused.
    ui->ClickStart();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(ui->start));
    EXPECT_FALSE(Shown(ui->howToPlay));
    income = 42;
    Seconds(2);
    EXPECT_NEAR(ui->timer, 2, 0.05);
    EXPECT_EQ(ui->timesText->text, "00:00:02");
    EXPECT_EQ(ui->profitText->text, "42");
}

TEST_F(HudFlowTest, TheClockShowsHoursPastTheFirst) {
    Level("4");
    // The start overlay is still up and time stands still, yet the text is rebuilt from timer each
    // frame.
    ui->timer = 3909;
    Frames(1);
    EXPECT_EQ(ui->timesText->text, "01:05:09");
}

TEST_F(HudFlowTest, TheClockStopsOnceTheBattleIsDecided) {
    Level("4");
    ui->ClickStart();
    Seconds(1);
    // Set directly, without Win, so the flag alone must stop the clock while the time scale is
    // still 1.
    ui->isWin = true;
    const float at = ui->timer;
    Seconds(1);
    EXPECT_EQ(ui->timer, at);
}

TEST_F(HudFlowTest, TheFirstLevelOpensTheHelpAfterTheTapAndReachesItsLastPageOnTheSecondNext) {
    Level("1");
    ui->ClickStart();
    ASSERT_TRUE(Shown(ui->howToPlay));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Page(ui->howToPlay, 0));
    EXPECT_FALSE(Page(ui->howToPlay, 1));
    EXPECT_TRUE(Shown(ui->helpNext));
    EXPECT_FALSE(Shown(ui->helpOk));
    Seconds(0.9);
    EXPECT_NEAR(ui->howToPlay->transform()->localScale().x, 1, 1e-4);

    ui->HelpNext();
    EXPECT_TRUE(Page(ui->howToPlay, 1));
    EXPECT_FALSE(Page(ui->howToPlay, 0));
    EXPECT_TRUE(Shown(ui->helpNext));
    // Index goes 0, 1, 2 and the last page swaps the next button for the OK button, leaving no way
    // to step past it.
    ui->HelpNext();
    EXPECT_EQ(ui->index, 2);
    EXPECT_TRUE(Page(ui->howToPlay, 2));
    EXPECT_FALSE(Shown(ui->helpNext));
    EXPECT_TRUE(Shown(ui->helpOk));

    ui->HelpClose();
    // The index returns to the first page at once, but the panel hides and play resumes only after
    // the fade.
    EXPECT_EQ(ui->index, 0);
    Seconds(0.9);
    EXPECT_FALSE(Shown(ui->howToPlay));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Dimmer(ui->howToPlay), 0);
}

TEST_F(HudFlowTest, PauseFreezesTheClockWhileThePanelsAnimateInRealTime) {
    Level("4");
    ui->ClickStart();
    Seconds(1);
    ui->Menu();
    EXPECT_EQ(Time::timeScale(), 0);
    const float frozen = ui->timer;
    const std::string shown = ui->timesText->text;
    // The panel starts 1500 units up and slides down to 0, so a height between the two proves the
    // animation moves while the time scale is 0.
    EXPECT_FLOAT_EQ(ui->menu->transform()->localPosition().y, 1500);
    Seconds(0.15);
    const float halfway = ui->menu->transform()->localPosition().y;
    EXPECT_LT(halfway, 1500);
    EXPECT_GT(halfway, 0);
    Seconds(0.75);
    EXPECT_NEAR(ui->menu->transform()->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(Dimmer(ui->menu), 2.f / 3.f, 1e-5);
    // Exact equality is meant: with time stopped, not even a fraction may be added.
    EXPECT_EQ(ui->timer, frozen);
    EXPECT_EQ(ui->timesText->text, shown);

    // Settings replace the menu on the same dimmer, and closing them brings the menu back.
    ui->Set();
    EXPECT_FALSE(Shown(ui->menu));
    EXPECT_TRUE(Shown(ui->set));
    Seconds(0.9);
    EXPECT_NEAR(ui->set->transform()->localScale().x, 1, 1e-4);
    ui->SetClose();
    EXPECT_FALSE(Shown(ui->set));
    EXPECT_TRUE(Shown(ui->menu));
    EXPECT_EQ(Time::timeScale(), 0);

    ui->MenuClose();
    Seconds(0.4);
    EXPECT_EQ(Time::timeScale(), 0);  // play resumes when the dimmer has faded out
    EXPECT_TRUE(Shown(ui->menu));
    Seconds(0.5);
    EXPECT_FALSE(Shown(ui->menu));
    // Back at its starting height, ready for the next opening.
    EXPECT_FLOAT_EQ(ui->menu->transform()->localPosition().y, 1500);
    EXPECT_EQ(Time::timeScale(), 1);
    // A dimmer faded to nothing would still catch taps meant for the battle if it stayed a raycast
    // target.
    EXPECT_FALSE(ui->menu->transform()->parent()->gameObject()->GetComponent<Image>()->raycastTarget);
    Seconds(1);
    EXPECT_GT(ui->timer, frozen + 0.9f);
}

// The first close is 0.2 seconds into its fade when the menu opens again. If its ending still ran,
// it would hide the menu and restart time, so the test waits well past that moment.
TEST_F(HudFlowTest, APanelOpenedWhileAnotherFadesOutStaysOpenAndPaused) {
    Level("4");
    ui->ClickStart();
    ui->Menu();
    Seconds(1);
    ui->MenuClose();
    Seconds(0.2);
    ui->Menu();
    Seconds(1);
    EXPECT_TRUE(Shown(ui->menu));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_NEAR(Dimmer(ui->menu), 2.f / 3.f, 1e-5);
}

TEST_F(HudFlowTest, QuickPauseFollowsItsToggle) {
    Level("4");
    ui->ClickStart();
    // Setting the toggle from code also runs its change handler, so no tap is needed.
    ui->stopOrStart->isOn(true);
    EXPECT_TRUE(Shown(ui->stop));
    EXPECT_EQ(Time::timeScale(), 0);
    ui->stopOrStart->isOn(false);
    EXPECT_FALSE(Shown(ui->stop));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HudFlowTest, ButtonsPlayTheirSounds) {
    Level("4");
    audio->ClearRecords();
    ui->ClickStart();
    ui->Menu();
    ui->MenuClose();
    ui->stopOrStart->isOn(true);
    EXPECT_EQ(PlaysOf("Sound/clickMenu"), 3u);  // the tap, the close, the toggle
    EXPECT_EQ(PlaysOf("Sound/showMenu"), 1u);
    // Starts a new count, so the silent calls are not mixed with the sounds above.
    audio->ClearRecords();
    ui->OpenLanguageSwitch();
    ui->PlayAgain();
    EXPECT_TRUE(audio->plays().empty());
}

TEST_F(HudFlowTest, AWinShowsThePanelAndLeavesTimeRunning) {
    Level("4");
    ui->ClickStart();
    ui->isWin = true;
    ui->Win();
    Seconds(0.9);
    EXPECT_NEAR(ui->win->transform()->localPosition().y, 0, 1e-3);
    // Unlike the menu, the result panel does not pause.
    EXPECT_EQ(Time::timeScale(), 1);
    ui->WinClose();
    Seconds(0.9);
    EXPECT_FALSE(Shown(ui->win));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Climbs from the hit object to the root, because a raycast may return a label or button deep
// inside the panel. A null object belongs to no panel and gives false.
bool Within(GameObject* o, const Ref<GameObject>& panel) {
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == panel.get()) return true;
    return false;
}

TEST_F(HudFlowTest, ABattleDecidedBeforeTheFirstTapShowsItsResultOverTheStartOverlay) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "lose");
        Level("4");
        ASSERT_TRUE(Shown(ui->start));
        const Ref<GameObject> panel = won ? ui->win : ui->lose;
        won ? ui->Win() : ui->Lose();
        Seconds(0.9);
        EXPECT_FALSE(Shown(ui->start)) << "nothing is left to start";
        // Later siblings are drawn on top. The panel's parent, its dimmer, is compared because the
        // overlay is a sibling of that object and not of the panel.
        EXPECT_GT(panel->transform()->parent()->GetSiblingIndex(), ui->start->transform()->GetSiblingIndex())
            << "the result is drawn over the overlay";
        const auto hits = EventSystem::RaycastAll(Vec2(960, 540));
        // Must stop the test when nothing was hit, since front() on an empty list is undefined.
        // The first hit is the one that receives the tap.
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(Within(hits.front(), panel)) << hits.front()->name << " takes the tap";
    }
}

}  // namespace
}  // namespace qv::test
