/*
 * Checks that the four overlapping segments of the strength bar take their lengths from the
 * buildings on the field, move in game time and hide when a team has nothing left. The tests that
 * use a field place their buildings first, then call MakeBar to hang the segments on the sides in
 * cm, then run a zero-length frame so that the first totals exist before anything is compared.
 * Later changes go through a building's own number calls, which set new target widths at once,
 * while the drawn length follows over the next frames.
 */
#include <gtest/gtest.h>

#include "battle/progress_bar.h"
#include "battle_fixture.h"
#include "platform/ui/rect_transform.h"

namespace qv {
namespace {

using test::BattleTest;

class BarTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // These small fields have no winner to find: keep the end test away.
        cm->result = BattleResult::win;
    }
    ProgressBar* seg[4] = {};  // blue, red, green, yellow: bottom to top

    void MakeBar() {
        Engine::BuildScope scope;
        const char* names[4] = {"blue", "red", "green", "yellow"};
        for (int i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create(names[i]);
            go->AddComponent<RectTransform>()->sizeDelta(Vec2(ProgressBar::kLength, ProgressBar::kHeight));
            seg[i] = go->AddComponent<ProgressBar>();
        }
        cm->SideOf(Team::blue).segment = seg[0];
        cm->SideOf(Team::red).segment = seg[1];
        cm->SideOf(Team::green).segment = seg[2];
        cm->SideOf(Team::yellow).segment = seg[3];
    }
    // The length as drawn, which lags behind during the animation. The field width holds the
    // target instead and can be compared right after a change, with no frame in between.
    static float Length(ProgressBar* p) { return p->rect->sizeDelta().x; }
};

TEST_F(BarTest, LengthsAreCumulative) {
    struct Case {
        const char* name;
        float expected;
    };
    // Red 20, yellow 10, green 0, blue 30.
    const Case cases[] = {{"yellow", 201.333f}, {"green", 201.333f}, {"red", 604}, {"blue", 1208}, {"purple", 0}};
    // A length covers the segment's own strength plus those of the segments stacked above it:
    // yellow 1208 x 10 / 60 = 201.333, green adds 0 to that, red reaches 1208 x 30 / 60 = 604. A
    // name that is no team gives 0.
    for (const auto& c : cases) EXPECT_NEAR(ProgressBar::TargetLength(c.name, 20, 10, 0, 60), c.expected, 1e-3) << c.name;
}

TEST_F(BarTest, WorkedExampleAnimatesOverOneSecondOfGameTime) {
    // A building counts ten per level here, so levels 2, 1 and 3 give red 20, yellow 10 and blue
    // 30, the total of 60 checked below.
    Building(1, "castle", kRedLayer, 2, 5);
    Building(2, "barracks", kYellowLayer, 1, 5, Vec3(10, 0, 0));
    Building(3, "stable", kBlueLayer, 3, 5, Vec3(20, 0, 0));
    MakeBar();
    Frames(1, 0);
    EXPECT_FLOAT_EQ(cm->totalNum, 60);
    Frames(1, 0.5);
    EXPECT_GT(Length(seg[3]), 201.34f);  // on its way down from the full length
    EXPECT_LT(Length(seg[3]), 1208.f);
    Time::timeScale(0);
    const float paused = Length(seg[3]);
    // Fifteen seconds of frames at time scale 0 must not move the bar, which shows that the
    // animation runs on scaled time.
    Frames(30, 0.5);
    EXPECT_FLOAT_EQ(Length(seg[3]), paused);
    Time::timeScale(1);
    // Brings the game time since the first half step to 1.5 s, past the end of the one-second
    // animation, so exact targets can be compared.
    Frames(2, 0.5);
    EXPECT_NEAR(Length(seg[3]), 201.333f, 1e-3);
    EXPECT_NEAR(Length(seg[2]), 201.333f, 1e-3);
    EXPECT_NEAR(Length(seg[1]), 604.f, 1e-3);
    EXPECT_NEAR(Length(seg[0]), 1208.f, 1e-3);
    // Visible parts: yellow 201.33, red 402.67, blue 604; green shows nothing but is not empty.
    EXPECT_NEAR(Length(seg[1]) - Length(seg[2]), 402.667f, 1e-3);
    for (ProgressBar* p : seg) EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ProgressBar::kHeight, seg[3]->rect->sizeDelta().y);
}

TEST_F(BarTest, YellowLosingItsLastBuildingHidesItsSegmentForGoodButKeepsItsTroopsOnTheRoad) {
    Building(1, "castle", kRedLayer, 1, 5);
    GameObject* y = Building(2, "barracks", kYellowLayer, 1, 5, Vec3(10, 0, 0));
    Building(3, "stable", kBlueLayer, 1, 5, Vec3(20, 0, 0));
    MakeBar();
    Frames(1, 0);
    cm->Troops(Team::yellow).emplace_back(GameObject::Create("infantry-yellow"));
    Arch(y)->DeleteNumber();
    EXPECT_FLOAT_EQ(seg[3]->width, 0);
    EXPECT_EQ(cm->Troops(Team::yellow).size(), 1u) << "its walking troops still arrive, or are shot";
    EXPECT_FALSE(seg[3]->gameObject()->activeSelf());
    Arch(y)->AddNumber();  // yellow takes a building again: the segment stays hidden
    EXPECT_GT(seg[3]->width, 0);
    EXPECT_FALSE(seg[3]->gameObject()->activeSelf());
}

TEST_F(BarTest, BlueLosingItsLastBuildingClearsNothing) {
    Building(1, "castle", kRedLayer, 1, 5);
    GameObject* b = Building(2, "stable", kBlueLayer, 1, 5, Vec3(20, 0, 0));
    MakeBar();
    Frames(1, 0);
    EXPECT_FALSE(seg[3]->gameObject()->activeSelf());  // yellow owns nothing from the start
    EXPECT_FALSE(seg[2]->gameObject()->activeSelf());
    cm->Troops(Team::blue).emplace_back(GameObject::Create("infantry-blue"));
    Arch(b)->DeleteNumber();
    EXPECT_EQ(cm->Troops(Team::blue).size(), 1u);
    EXPECT_TRUE(seg[0]->gameObject()->activeSelf());
    // Nothing is stacked above red and the total has dropped to red's own 10, so 1208 x 10 / 10
    // fills the bar.
    EXPECT_NEAR(seg[1]->width, 1208.f, 1e-3);  // red is the whole bar now
    EXPECT_FLOAT_EQ(seg[0]->width, 1208) << "blue is never redrawn, and never empties";
}

TEST_F(BarTest, AnUpgradeRedrawsFromTheNewStrengths) {
    GameObject* r = Building(1, "castle", kRedLayer, 1, 5);
    Building(2, "barracks", kYellowLayer, 1, 5, Vec3(10, 0, 0));
    Building(3, "stable", kGreenLayer, 1, 5, Vec3(20, 0, 0));
    Building(4, "stable", kBlueLayer, 2, 5, Vec3(30, 0, 0));
    MakeBar();
    Frames(1, 0);
    // Raises red from 10 to 20 and the total from 50 to 60. Red's width also covers green and
    // yellow, hence 40 of 60 below.
    Arch(r)->UpgradeNumber();  // red 20 of 60
    EXPECT_FLOAT_EQ(cm->totalNum, 60);
    EXPECT_NEAR(seg[1]->width, 1208.f / 60 * 40, 1e-3);
    EXPECT_NEAR(seg[2]->width, 1208.f / 60 * 20, 1e-3);
    EXPECT_NEAR(seg[3]->width, 1208.f / 60 * 10, 1e-3);
}

}  // namespace
}  // namespace qv
