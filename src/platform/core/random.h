#pragma once
// The game's one seeded random source. Draws are whole numbers or floats with both ends included.
#include <cstdint>

namespace qv {

class Random {
public:
    static void Seed(uint64_t seed);
    /// Whole number from lo to hi, both included ("from 15 to 19" gives 15..19).
    static int Range(int lo, int hi);
    /// Float from lo to hi, both ends possible.
    static float Range(float lo, float hi);
    /// Float in [0, 1], both ends possible.
    static float value();
    static uint64_t Next();

private:
    static inline uint64_t s_[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};

}  // namespace qv
