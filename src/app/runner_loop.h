#pragma once
// What the window and headless loops share: when a run stops, and the script that drives it.
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/script.h"

namespace qv::app {

/// The loop's stopping rule: --frames, else --seconds, else (headless) the end of the script or 600
/// frames; a window without limits runs until it is closed or the game quits.
struct RunLimits {
    long frames = -1;
    double seconds = -1;
    /// Stop once the script has run out (headless: a second after its last line).
    bool untilScriptDone = false;
};
RunLimits LimitsFor(const Options& o, bool window, const Script* script);

/// Loads --script (and adds the lines of --screenshot/--after); false with a one-line error.
bool PrepareScript(const Options& o, Script& out, bool& any, std::string& error);

/// The window loop; returns the exit code, or kNoWindow when this build or machine has none.
inline constexpr int kNoWindow = -100;
int RunWindow(const Options& o, const Script& script, bool hasScript);

}  // namespace qv::app
