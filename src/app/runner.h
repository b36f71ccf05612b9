#pragma once
#include "app/options.h"

namespace qv::app {

/// Sets up the services, registers the content and runs the frame loop; returns the exit code.
int Run(const Options& opts);

}  // namespace qv::app
