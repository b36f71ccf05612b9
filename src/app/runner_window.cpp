// The window loop: real-time frames (or fixed --dt steps), drawn and shown at most
// Application::targetFrameRate times a second.
#include <SDL.h>

#include <cstdio>

#include "app/folders.h"
#include "app/runner_loop.h"
#include "backends/sdl_gl/sdl_window.h"
#include "backends/sdl_gl/ui_painter.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/time.h"
#include "platform/device/lifecycle.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"

namespace qv::app {

int RunWindow(const Options& o, const Script& script, bool hasScript) {
    SdlWindow window;
    WindowOptions wo;
    wo.title = kProductTitle;
    wo.width = o.width;
    wo.height = o.height;
    wo.exactSize = o.sizeGiven;
    // Fixed steps are for repeatable runs; they need not wait for the display.
    wo.vsync = !o.dt.has_value();
    std::string error;
    if (!window.Open(wo, error)) {
        QV_LOG_WARN("%s", error.c_str());
        return kNoWindow;
    }
    Engine::Get().SetDrawing(true);
    struct Undraw {
        ~Undraw() { Engine::Get().SetDrawing(false); }
    } undraw;
    UiPainter painter;
    window.renderer().drawInterface = [&painter](GlRenderer& r) { painter.Draw(r); };

    std::string pendingShot;
    bool shotFailed = false;
    ScriptHost host;
    host.screenshot = [&pendingShot](const std::string& path) { pendingShot = path; };
    host.key = [&window](const std::string& name) { return window.PressKey(name); };
    ScriptPlayer player(script, host);
    const RunLimits lim = LimitsFor(o, true, hasScript ? &script : nullptr);

    Engine& e = Engine::Get();
    int rc = 0;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double away = 0;  // seconds spent in the background, on the script's clock
    for (long f = 0; !Application::quitRequested(); ++f) {
        if (lim.frames >= 0 && f >= lim.frames) break;
        if (lim.seconds >= 0 && Time::unscaledTimeAsDouble() >= lim.seconds - 1e-9) break;
        if (!window.PumpEvents()) break;
        if (Lifecycle::inBackground()) {
            // Minimized, or a phone's app in the background: no frames until it comes back. A script
            // goes on in real time (it may be what brings the game back).
            SDL_Delay(hasScript ? 10 : 50);
            const Uint64 now = SDL_GetPerformanceCounter();
            away += static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            player.Update(Time::unscaledTimeAsDouble() + away);
            if (player.failed()) {
                std::fprintf(stderr, "quorvane: %s\n", player.error().c_str());
                rc = 2;
                break;
            }
            --f;
            continue;
        }
        player.Update(Time::unscaledTimeAsDouble() + away);
        if (player.failed()) {
            std::fprintf(stderr, "quorvane: %s\n", player.error().c_str());
            rc = 2;
            break;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double realDt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        e.Step(o.dt.value_or(f == 0 ? 1.0 / 60.0 : realDt));
        window.Render();
        if (!pendingShot.empty()) {
            if (window.Screenshot(pendingShot)) QV_LOG_INFO("screenshot %s", LogText(pendingShot, kLogPathBytes).c_str());
            else shotFailed = true;
            pendingShot.clear();
        }
        window.Present();
        // At most targetFrameRate frames a second, whatever the display does.
        if (int fps = Application::targetFrameRate(); fps > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            double wait = 1.0 / fps - spent;
            if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    Lifecycle::Quit();
    QV_LOG_INFO("ran %ld frames, %.3f s, scene \"%s\"", static_cast<long>(Time::frameCount()), Time::unscaledTimeAsDouble(),
                SceneManager::GetActiveScene().name.c_str());
    window.Close();
    return rc != 0 ? rc : shotFailed ? 1 : 0;
}

}  // namespace qv::app
