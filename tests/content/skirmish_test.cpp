/*
 * Builds the skirmish and steps it frame by frame, to check how GenerateSoldiers adds soldiers and
 * how a red and a yellow fight when they meet. Both tests seed Random before building, so a run
 * repeats, and then move soldiers by hand so that only the wanted meetings can happen.
 */
#include "content/skirmish.h"

#include <gtest/gtest.h>

#include "battle/generate_soldiers.h"
#include "battle/home_move.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

namespace qv::content {
namespace {

class SkirmishTest : public test::EngineTest {};

TEST_F(SkirmishTest, FourRoundsThenAYellowEverySecondAndRedsAreNeverRemoved) {
    Random::Seed(3);
    BuildSkirmish();
    GenerateSoldiers* g = GenerateSoldiers::generateSoldiers.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->red.size(), 4u);
    EXPECT_EQ(g->yellow.size(), 4u);
    for (const auto& s : g->red) {
        const Vec3 p = s->transform()->position();
        EXPECT_GE(p.x, 1.1f);
        EXPECT_LE(p.x, 8.4f);
        EXPECT_GE(p.z, 1.4f);
        EXPECT_LE(p.z, 4.6f);
        EXPECT_EQ(s->transform()->parent(), g->transform());
    }
    // Reds far off, so nobody fights: one yellow more every second.
    for (size_t i = 0; i < g->red.size(); ++i) g->red[i]->transform()->position(Vec3(100 + 5.f * i, 0, 100));
    for (int second = 1; second <= 5; ++second) {
        Frames(61);  // the timer must exceed 1 s, so 61 frames at 60 fps
        // Five rounds of 61 frames are 305, just over five seconds, and take the yellows from 4 to
        // 9.
        EXPECT_EQ(g->yellow.size(), 4u + second) << second;
        EXPECT_EQ(g->red.size(), 4u);
    }
}

TEST_F(SkirmishTest, ARedBeatsAYellowItMeetsAndWalksOnASecondLater) {
    Random::Seed(5);
    BuildSkirmish();
    GenerateSoldiers* g = GenerateSoldiers::generateSoldiers.get();
    // The timer counts up and has to pass 1, so from here the next yellow is about a thousand
    // seconds away.
    g->timer = -1000;  // no new yellows during the test
    GameObject* red = g->red[0].get();
    Ref<GameObject> yellow = g->yellow[0];  // read after the yellow is gone
    for (size_t i = 1; i < g->red.size(); ++i) g->red[i]->transform()->position(Vec3(50 + 5.f * i, 0, 50));
    for (size_t i = 1; i < g->yellow.size(); ++i) g->yellow[i]->transform()->position(Vec3(-50 - 5.f * i, 0, -50));
    yellow->transform()->position(red->transform()->position());
    Frames(1);
    auto* redMove = red->GetComponent<HomeMove>();
    EXPECT_TRUE(redMove->isAttack);
    EXPECT_TRUE(red->GetComponent<Animator>()->GetBool("isAttack"));
    EXPECT_TRUE(yellow->GetComponent<Animator>()->GetBool("isAttack"));
    // The yellow leaves the list as soon as the fight begins, while its object lives on for the
    // fight.
    EXPECT_EQ(std::count(g->yellow.begin(), g->yellow.end(), Ref<GameObject>(yellow)), 0);
    const Vec3 standing = red->transform()->position();
    Frames(30);
    EXPECT_EQ(red->transform()->position(), standing);  // fighting, not walking
    // With the 30 before, 62 frames have passed since the meeting frame, a little over the second
    // a fight lasts.
    Frames(32);
    EXPECT_FALSE(Ref<GameObject>(yellow));
    EXPECT_FALSE(redMove->isAttack);
    EXPECT_FALSE(red->GetComponent<Animator>()->GetBool("isAttack"));
    Frames(10);
    EXPECT_NE(red->transform()->position(), standing);
}

}  // namespace
}  // namespace qv::content
