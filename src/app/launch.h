#pragma once
// What the game content adds to a run: registering scenes and resources, choosing the first scene
// (--scene, --level, --level-file), and the script actions and batch modes that know the game.
#include <string>

#include "app/options.h"

namespace qv::app {

/// Registers the content and queues the first scene. False with a one-line error on bad input
/// (unknown scene, a level file that does not validate).
bool PrepareLaunch(const Options& opts, std::string& error);

/// Batch modes that replace the frame loop (--check-levels); returns -1 when none applies.
int RunBatchMode(const Options& opts);

}  // namespace qv::app
