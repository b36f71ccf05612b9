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

}  // namespace
}  // namespace qv
