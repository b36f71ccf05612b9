#pragma once
// Scripted play: a file of timed actions, one per line, for tests, checking by pictures and bug reports.
//
//   # comments start with #
//   at 1.5 tap 960 540
//   at 2 tap-object home/battle
//   at 3 tap-building 4
//   at 4 drag 100 500 400 500 0.5
//   at 8 screenshot out.png
//   at 9 wait-scene Main      # later lines move back by the time the wait takes
//   at 30 quit
//
// Times are seconds since the start of the run (the frame loop's clock). Game code adds actions of its
// own through ScriptActions::Register.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace qv::app {

struct ScriptLine {
    int line = 0;
    double at = 0;
    std::string action;
    std::vector<std::string> args;
};

struct Script {
    std::string name;
    /// Sorted by time; lines of equal time keep their file order.
    std::vector<ScriptLine> lines;
};

/// A script file longer than this is refused.
inline constexpr size_t kMaxScriptBytes = 4 << 20;

/// Parses a script; unknown actions and malformed lines fail with "NAME:LINE: reason".
bool ParseScript(std::string_view text, const std::string& name, Script& out, std::string& error);
bool LoadScript(const std::string& path, Script& out, std::string& error);

/// The seconds of a script's `clock JUMP`: a whole number with s, m, h or d and an optional sign
/// ("+36h", "-2d", "90m"); false for anything else.
bool ParseClockJump(std::string_view text, double& seconds);

/// The key of a script's `key NAME` ("Escape", "Back", "Space", "Return", "Tab", "Backspace", "Up",
/// "Down", "Left", "Right", "LeftShift", "LeftControl", "F1".."F12", a letter or digit); false if unknown.
bool ScriptKeyCode(std::string_view name, KeyCode& out);

/// Actions that game code adds (for example `dump-state PATH`). The handler runs at the line's time,
/// before that frame; it returns false with a reason to end the run with exit code 2.
class ScriptActions {
public:
    using Action = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    /// Adds or replaces an action; the built-in names cannot be replaced.
    static bool Register(std::string name, Action action);
    static const Action* Find(std::string_view name);
    static bool IsBuiltIn(std::string_view name);
    static void ClearRegistered();
};

/// What the frame loop supplies to a running script.
struct ScriptHost {
    /// Saves a picture of the next rendered frame; null when there is no window (the line is skipped
    /// with a log line).
    std::function<void(const std::string& path)> screenshot;
    /// Presses and releases a key by name ("F11", "Escape", "Back", "Space", "a"); false if unknown.
    std::function<bool(const std::string& name)> key;
};

/// Plays a script against the frame loop: call Update before every frame.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, ScriptHost host);
    /// Runs the lines whose time has come and moves gestures in progress. `now` is the loop's clock.
    void Update(double now);
    /// A line failed (missing object, a game action refused): the run ends with exit code 2.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// Every line ran and every gesture ended.
    bool done() const;
    /// Time of the last line (0 for an empty script).
    double endTime() const;

private:
    struct Step {
        double at;
        uint64_t notBeforeFrame;
        std::function<void()> fn;
    };
    struct Drag {
        Vec2 from, to;
        double start, duration;
        bool ended = false;
    };
    bool Run(const ScriptLine& l);
    void Later(double at, uint64_t frameDelay, std::function<void()> fn);

    Script script_;
    ScriptHost host_;
    size_t next_ = 0;
    std::vector<Step> steps_;
    std::vector<Drag> drags_;
    uint64_t frame_ = 0;
    double now_ = 0;
    std::string error_;
    // A `wait-scene` line holds the lines after it until its scene is on view; they then run as much
    // later as the wait took.
    std::string waitScene_;
    double waitStart_ = 0, waitLimit_ = 0, offset_ = 0;
    int waitLine_ = 0;
    static constexpr double kWaitSceneLimit = 600;
};

/// Screen point of the centre of an interface element or a 3D object found by path; false if there is
/// no such active object or no camera to see a 3D one.
bool ObjectScreenPoint(std::string_view path, Vec2& out, std::string& error);
/// Screen point of the building object named `id` (on the team layers 8 to 12) through the main camera.
bool BuildingScreenPoint(std::string_view id, Vec2& out, std::string& error);

}  // namespace qv::app
