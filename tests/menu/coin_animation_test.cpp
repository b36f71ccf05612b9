// The coin stream: waves that swell and ebb, the count held to 1..20, coins that leave near the source
// and vanish as they reach the target.
#include "menu/coin_animation.h"

#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

// Plays the coin stream on one live instance whose single prefab counts the coins it builds, so a
// test can compare coins made with the sum of the wave sizes. SetUp creates the component, hands
// it the prefab and steps one frame before a test calls Play. Play is static and takes no
// instance, so the tests follow its effect through made, flying() and the instance's children.
class CoinAnimationTest : public test::EngineTest {
protected:
    CoinAnimation* coins = nullptr;
    int made = 0;

    void SetUp() override {
        EngineTest::SetUp();
        auto coin = std::make_shared<Prefab>();
        coin->path = "test/coin";
        coin->build = [this] {
            ++made;
            return GameObject::Create("coin");
        };
        coins = GameObject::Create("CoinAnimation")->AddComponent<CoinAnimation>();
        coins->mCoinPrefab.push_back(coin);
        Frames(1);
    }
};

TEST_F(CoinAnimationTest, WavesSwellAndEbb) {
    // An even count has one peak and ends on 2, an odd count is symmetric and ends on 1: 10 waves
    // make 35 coins, 7 make 16.
    const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2}, seven = {1, 2, 3, 4, 3, 2, 1};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(CoinAnimation::WaveSize(k, 10), ten[static_cast<size_t>(k)]) << k;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(CoinAnimation::WaveSize(k, 7), seven[static_cast<size_t>(k)]) << k;
}

TEST_F(CoinAnimationTest, TheCountIsHeldBetweenOneAndTwentyWaves) {
    struct Case {
        int count, waves;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {-5, 1}, {10, 10}, {20, 20}, {25, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // One instance serves all the cases, so the counter starts again for each.
        made = 0;
        int want = 0;
        for (int k = 0; k < c.waves; ++k) want += CoinAnimation::WaveSize(k, c.waves);
        const float f = CoinAnimation::Play(0, Vec3(0), Vec3(300, 400, 0), c.count);
        // The offsets 300 and 400 give a distance of 500, and Play returns that distance divided
        // by the move speed.
        EXPECT_FLOAT_EQ(f, 500.f / coins->mMoveSpeed);
        Frames(240);
        EXPECT_EQ(made, want);
        EXPECT_EQ(coins->flying(), 0);
        Frames(1);
        EXPECT_EQ(coins->transform()->childCount(), 0u) << "every coin is gone at the end";
    }
}

TEST_F(CoinAnimationTest, CoinsStartNearTheSourceAndVanishOnArrival) {
    coins->startRangeOffect = 5;
    coins->mMoveSpeed = 500;  // a flight factor of 1: a second at the curve's floor of 1
    CoinAnimation::Play(0, Vec3(100, 0, 0), Vec3(100, 500, 0), 1);
    ASSERT_EQ(coins->transform()->childCount(), 1u);
    Transform* coin = coins->transform()->GetChild(0);
    Frames(1);
    EXPECT_NEAR(coin->position().x, 100, 5.01f);
    // At an even 500 units a second one frame covers about 8.3; with a start offset of up to 5
    // that stays under 20.
    EXPECT_LT(coin->position().y, 20);
    Frames(30);
    EXPECT_NEAR(coin->position().y, 250, 15) << "halfway after half a second";
    // This makes 62 frames since Play, just past the one-second flight at 60 frames a second.
    Frames(31);
    EXPECT_EQ(coins->flying(), 0);
    Frames(1);
    EXPECT_EQ(coins->transform()->childCount(), 0u);
}

TEST_F(CoinAnimationTest, WithoutALiveInstanceNothingFlies) {
    Destroy(coins->gameObject());
    Frames(1);
    EXPECT_EQ(CoinAnimation::Play(0, Vec3(0), Vec3(10, 0, 0), 10), 0);
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace qv
