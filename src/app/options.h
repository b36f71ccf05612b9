#pragma once
// Command-line options of the quorvane binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/clock.h"

namespace qv::app {

/// Bounds that keep every run finite: the smallest fixed step, the most frames and seconds.
inline constexpr double kMinDt = 1e-4;
inline constexpr long kMaxFrames = 10'000'000;
inline constexpr double kMaxSeconds = 1'000'000;

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<double> dt;  // fixed step; default: real time in a window, 1/60 headless
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string scene;  // name or index
    std::string script;
    std::string screenshot;
    double screenshotAfter = 1.0;
    int width = 1920, height = 1080;
    bool sizeGiven = false;
    int level = 0;
    std::string levelFile;
    bool autoplay = false;
    /// --style: how the bot plays, "player" (the default) or "novice".
    std::string style = "player";
    std::vector<int> heroes;
    bool checkLevels = false;
    /// --bake-ground DIR: build the shipped levels' grounds into DIR, then leave.
    std::string bakeGround;
    int seeds = 5;
    /// --clock: the local date and time the clock starts at (it then runs on).
    std::optional<DateTime> clock;
};

/// Parses argv; on error returns false and sets `error` to one line.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();

}  // namespace qv::app
