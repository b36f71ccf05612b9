#pragma once
// A window for the render benchmarks, and a frame timed whole: one engine step, the draw, and a wait
// for the GPU. Under a display only; without a GPU, LIBGL_ALWAYS_SOFTWARE=1 under xvfb-run.
#include <chrono>
#include <string>

#include "backends/sdl_gl/sdl_window.h"
#include "backends/sdl_gl/ui_painter.h"
#include "platform/core/engine.h"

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
};

}  // namespace qv::bench
