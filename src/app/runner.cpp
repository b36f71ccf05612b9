#include "app/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ads/test_network_setup.h"
#include "app/bake_ground.h"
#include "app/folders.h"
#include "app/launch.h"
#include "app/runner_loop.h"
#include "app/sound_setup.h"
#include "content/asset_paths.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/device/clock.h"
#include "platform/device/lifecycle.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"

namespace qv::app {

RunLimits LimitsFor(const Options& o, bool window, const Script* script) {
    RunLimits l;
    if (o.frames) l.frames = *o.frames;
    else if (o.seconds) l.seconds = *o.seconds;
    else if (script) l.untilScriptDone = true;
    else if (!window) l.frames = 600;
    return l;
}

bool PrepareScript(const Options& o, Script& out, bool& any, std::string& error) {
    any = false;
    out = Script{};
    if (!o.script.empty()) {
        if (!LoadScript(o.script, out, error)) return false;
        any = true;
    }
    if (!o.screenshot.empty()) {
        // A single picture ends the run unless a script goes on. The lines are made here, not parsed,
        // so that any path (with spaces or a '#') is taken as it stands.
        out.lines.push_back({0, o.screenshotAfter, "screenshot", {o.screenshot}});
        if (o.script.empty()) out.lines.push_back({0, o.screenshotAfter, "quit", {}});
        std::stable_sort(out.lines.begin(), out.lines.end(),
                         [](const ScriptLine& a, const ScriptLine& b) { return a.at < b.at; });
        if (out.name.empty()) out.name = "--screenshot";
        any = true;
    }
    return true;
}

namespace {

int RunHeadless(const Options& o, const Script& script, bool hasScript) {
    const double dt = o.dt.value_or(1.0 / 60.0);
    RunLimits lim = LimitsFor(o, false, hasScript ? &script : nullptr);
    ScriptHost host;
    host.key = [](const std::string& name) {
        if (name == "F11") return true;  // nothing to make fullscreen
        if (name == "Back") {
            InputFeed::BackButton();
            return true;
        }
        return false;
    };
    ScriptPlayer player(script, host);
    Engine& e = Engine::Get();
    int rc = 0;
    // In the background the game gets no frames, as on a phone; the script's clock runs on meanwhile.
    double away = 0;
    for (long f = 0; !Application::quitRequested(); ++f) {
        const double now = Time::unscaledTimeAsDouble() + away;
        if (lim.frames >= 0 && f >= lim.frames) break;
        if (lim.seconds >= 0 && now >= lim.seconds - 1e-9) break;
        if (lim.untilScriptDone && player.done() && now > player.endTime() + 1) break;
        player.Update(now);
        if (player.failed()) {
            std::fprintf(stderr, "quorvane: %s\n", player.error().c_str());
            rc = 2;
            break;
        }
        if (Lifecycle::inBackground()) away += dt;
        else e.Step(dt);
    }
    Lifecycle::Quit();
    QV_LOG_INFO("ran %ld frames, %.3f s of game time, scene \"%s\"", static_cast<long>(Time::frameCount()),
                Time::timeAsDouble(), SceneManager::GetActiveScene().name.c_str());
    return rc;
}

}  // namespace

int Run(const Options& o) {
    Application::SetName(kProductName);
    if (o.seedGiven) Random::Seed(o.seed);
    // Before any scene: the time recorder measures the time away at launch on this clock.
    if (o.clock) Clock::Start(*o.clock);
    Screen::SetSize(o.width, o.height);
    // Nothing is drawn until a window opens.
    Engine::Get().SetDrawing(false);
    // A build step: it touches neither the player's store nor the player's cache.
    if (!o.bakeGround.empty()) return BakeGround(o.bakeGround);
    // The phone's back button leaves the game unless the game says otherwise.
    Input::backButtonLeavesApp(true);
    // A store that cannot be opened leaves the game on one in memory (with what could be read).
    Store::Open(o.dataDir.empty() ? DataDir() : o.dataDir);
    struct CloseStore {
        ~CloseStore() { Store::Close(); }
    } closeStore;
    // The desktop's advertisements come from the test network; headless pages close themselves.
    InstallTestNetwork(o.headless);
    struct Unwire {
        ~Unwire() { UninstallAdNetworks(); }
    } unwire;
    // Sound only for a window run without a batch mode; --autoplay and --check-levels stay silent.
    SoundSetup sound(!o.headless && !o.autoplay && !o.checkLevels);
    // Walkable grounds built once are loaded on later entries and runs; the shipped levels' come
    // built with the game's data.
    NavMesh::SetCacheDir(CacheDir("nav"));
    NavMesh::SetBakedDirs(content::AssetFolders("ground"));
    std::string error;
    if (!PrepareLaunch(o, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 2;
    }
    if (int rc = RunBatchMode(o); rc >= 0) return rc;
    // Scripts are read after the launch so that the game's own actions are known.
    Script script;
    bool hasScript = false;
    if (!PrepareScript(o, script, hasScript, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 2;
    }
    int rc = kNoWindow;
    if (!o.headless) {
        rc = RunWindow(o, script, hasScript);
        if (rc == kNoWindow) QV_LOG_WARN("no window available; running headless");
    }
    if (rc == kNoWindow) rc = RunHeadless(o, script, hasScript);
    // A clean exit frees the scene (and lets OnDestroy run) before the store closes.
    Engine::Get().Reset();
    return rc;
}

}  // namespace qv::app
