#pragma once
// Easing curves of the tween service.
namespace qv {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

/// The ease of every tween that sets none (the design's "default ease").
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Overshoot of the back eases.
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 (back eases overshoot in between).
float Evaluate(Ease ease, float t);

}  // namespace qv
