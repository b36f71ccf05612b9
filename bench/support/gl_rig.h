#pragma once
// A window for the render benchmarks, and a frame timed whole: one engine step, the draw, and a wait
// for the GPU. Under a display only; without a GPU, LIBGL_ALWAYS_SOFTWARE=1 under xvfb-run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "backends/sdl_gl/sdl_window.h"
#include "backends/sdl_gl/ui_painter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace qv::bench {

struct GlRig {
    SdlWindow window;
    UiPainter painter;
    bool ok = false;
    std::string error;
    GlRig() {
        WindowOptions o;
        o.exactSize = true;
        o.vsync = false;
        ok = window.Open(o, error);
        if (ok) window.renderer().drawInterface = [this](GlRenderer& r) { painter.Draw(r); };
    }
    /// The one window of the process, opened on first use.
    static GlRig& Get() {
        static GlRig rig;
        return rig;
    }

    void Frame() {
        Engine::Get().Step(1.0 / 60.0);
        window.Render();
        window.renderer().Finish();
    }
    double TimedFrameMs() {
        const auto t0 = std::chrono::steady_clock::now();
        Frame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    /// Frames with the scene and without it (switched off) alternate, so both see the same machine
    /// load; the iteration time is the scene's frame, and `empty_ms`, `ratio_to_empty` and
    /// `draw_calls` (of the scene's first frame, drawn before this) are reported.
    void TimeAgainstEmpty(benchmark::State& state, GameObject* scene) {
        const int drawCalls = window.renderer().stats().drawCalls;
        double full = 0, empty = 0;
        int64_t n = 0;
        for (auto _ : state) {
            scene->SetActive(false);
            empty += TimedFrameMs();
            scene->SetActive(true);
            const double ms = TimedFrameMs();
            full += ms;
            state.SetIterationTime(ms / 1000);
            ++n;
        }
        state.counters["empty_ms"] = n ? empty / static_cast<double>(n) : 0;
        state.counters["ratio_to_empty"] = empty > 0 ? full / empty : 0;
        state.counters["draw_calls"] = drawCalls;
    }
};

}  // namespace qv::bench
