#include "app/runner.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/launch.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"

namespace qv::app {
namespace {

int RunHeadless(const Options& o) {
    const double dt = o.dt.value_or(1.0 / 60.0);
    long limit = -1;
    if (o.frames) limit = *o.frames;
    else if (o.seconds) limit = static_cast<long>(*o.seconds / dt + 0.5);
    else limit = 600;
    Engine& e = Engine::Get();
    for (long f = 0; f < limit && !Application::quitRequested(); ++f) e.Step(dt);
    e.SendApplicationQuit();
    QV_LOG_INFO("ran %ld frames, %.3f s of game time, scene \"%s\"", static_cast<long>(Time::frameCount()),
                Time::timeAsDouble(), SceneManager::GetActiveScene().name.c_str());
    return 0;
}

}  // namespace

int Run(const Options& o) {
    if (o.seedGiven) Random::Seed(o.seed);
    Screen::SetSize(o.width, o.height);
    std::string error;
    if (!PrepareLaunch(o, error)) {
        std::fprintf(stderr, "quorvane: %s\n", error.c_str());
        return 2;
    }
    if (int rc = RunBatchMode(o); rc >= 0) return rc;
    if (!o.headless) QV_LOG_WARN("no window backend in this build; running headless");
    return RunHeadless(o);
}

}  // namespace qv::app
