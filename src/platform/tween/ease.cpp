/*
 * Turns a tween's linear progress into eased progress with one closed formula per curve. Input at
 * or beyond either end returns exactly 0 or 1 before a formula runs, so float rounding in the
 * curves cannot leave a finished tween slightly off its end value.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace qv {

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float s = kBackOvershoot;
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InSine: return 1 - std::cos(t * halfPi);
        case Ease::OutSine: return std::sin(t * halfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
        // The last factor is negative while t is below s / (s + 1), about 0.63, which makes the
        // dip under 0: t = 0.5 gives 0.25 * (1.35 - 1.70), about -0.09.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            constexpr float s2 = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
    }
    return t;
}

}  // namespace qv
