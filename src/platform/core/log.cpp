/*
 * Formats printf-style messages and hands each to the installed sink, or prints it to stderr when
 * there is none. The quiet flag is tested only on the stderr path, so a sink still receives Info
 * lines.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <vector>

#include "platform/core/application.h"

namespace qv {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
bool g_quiet = false;

std::string VFormat(const char* fmt, va_list ap) {
    va_list copy;
    // Measuring consumes the list it reads, so it works on a copy and leaves ap for the write.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    // The extra 1 covers the terminator: for "abc", n is 3 and the limit 4.
    std::vsnprintf(out.data(), out.size() + 1, fmt, ap);
    return out;
}
}  // namespace

void Log(LogLevel level, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = VFormat(fmt, ap);
    va_end(ap);
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    if (level == LogLevel::Info && g_quiet) return;
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    const std::string& name = Application::name();
    std::fprintf(stderr, "%s%s%s: %s\n", name.c_str(), name.empty() ? "" : " ", tag, line.c_str());
}

LogSink SetLogSink(LogSink sink) {
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = VFormat(fmt, ap);
    va_end(ap);
    return s;
}

}  // namespace qv
