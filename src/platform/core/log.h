#pragma once
// One log for the whole game: every outside input that is refused says so here, once.
#include <cstdarg>
#include <functional>
#include <string>

namespace qv {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to stderr (and to the capture hook, if any).
void Log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
#define QV_LOG_INFO(...) ::qv::Log(::qv::LogLevel::Info, __VA_ARGS__)
#define QV_LOG_WARN(...) ::qv::Log(::qv::LogLevel::Warning, __VA_ARGS__)
#define QV_LOG_ERROR(...) ::qv::Log(::qv::LogLevel::Error, __VA_ARGS__)

/// Replaces the sink for tests; returns the previous one. An empty function restores stderr.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink SetLogSink(LogSink sink);
/// Silences Info lines on stderr (headless batch runs); warnings and errors still print.
void SetLogQuiet(bool quiet);

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qv
