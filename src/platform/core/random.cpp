#include "platform/core/random.h"

#include <algorithm>

namespace qv {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

// xorshift128+: fast, and the same sequence on every platform (std distributions are not).
uint64_t Random::Next() {
    uint64_t s1 = s_[0];
    const uint64_t s0 = s_[1];
    s_[0] = s0;
    s1 ^= s1 << 23;
    s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return s_[1] + s0;
}

int Random::Range(int lo, int hi) {
    if (hi < lo) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float lo, float hi) {
    // lo + (hi - lo) * 1 can round to just below (or above) hi: the top draw returns hi itself, and
    // rounding never leaves the range.
    const float u = value();
    if (u >= 1.f) return hi;
    const float v = lo + (hi - lo) * u;
    return lo <= hi ? std::clamp(v, lo, hi) : std::clamp(v, hi, lo);
}

}  // namespace qv
