#pragma once
// The game's clocks: game time (real time x time scale, one step capped) and real time.
#include <cstdint>

namespace qv {

class Time {
public:
    /// Game seconds of this frame (0 while the time scale is 0).
    static float deltaTime() { return static_cast<float>(s_.delta); }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDelta); }
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float timeScale() { return static_cast<float>(s_.scale); }
    static void timeScale(float scale) { s_.scale = scale > 0 ? scale : 0; }  // NaN and negatives stop
    static uint64_t frameCount() { return s_.frames; }
    /// Longest game step of one frame, in real seconds.
    static double maximumDeltaTime() { return s_.maxDelta; }
    static void maximumDeltaTime(double s) { s_.maxDelta = s; }

    /// Advances both clocks by one frame of realDt seconds (called by the frame loop only).
    static void Advance(double realDt);
    static void Reset();

    struct State {
        double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1, maxDelta = 1.0 / 3.0;
        uint64_t frames = 0;
    };

private:
    static State s_;
};

}  // namespace qv
