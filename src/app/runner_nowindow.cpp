// Builds without the desktop backend: every run is headless.
#include "app/runner_loop.h"

namespace qv::app {

int RunWindow(const Options&, const Script&, bool) { return kNoWindow; }

}  // namespace qv::app
