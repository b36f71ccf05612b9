#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace qv {
namespace {

TEST(Random, WholeNumberDrawsIncludeBothEnds) {
    struct Case {
        int lo, hi;
    };
    for (Case c : {Case{15, 19}, Case{0, 9}, Case{100, 199}}) {
        Random::Seed(1);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(99);
    float a = Random::Range(0.f, 1.f);
    int b = Random::Range(0, 1000);
    Random::Seed(99);
    EXPECT_EQ(a, Random::Range(0.f, 1.f));
    EXPECT_EQ(b, Random::Range(0, 1000));
}

TEST(Random, FloatDrawsStayWithinBothEnds) {
    Random::Seed(5);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-2.f, 3.f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 3.f);
    }
}

// With this seed the first draw is the top one. For these ends lo + (hi - lo) rounds below hi, so the
// top end is only reachable if it is returned as itself.
TEST(Random, TheTopFloatDrawIsTheUpperEndExactly) {
    constexpr uint64_t kTopDrawSeed = 36253084;
    Random::Seed(kTopDrawSeed);
    ASSERT_EQ(Random::value(), 1.f);
    struct Case {
        float lo, hi;
    };
    for (Case c : {Case{-39.5334854f, 99.8081055f}, Case{-54.0845566f, 75.6234894f}, Case{0.f, 1.f}}) {
        Random::Seed(kTopDrawSeed);
        EXPECT_EQ(Random::Range(c.lo, c.hi), c.hi) << c.lo << ".." << c.hi;
    }
    Random::Seed(kTopDrawSeed);
    EXPECT_EQ(Random::Range(5.f, -3.f), -3.f) << "reversed ends: the draw of 1 gives the second";
}

}  // namespace
}  // namespace qv
