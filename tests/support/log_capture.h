#pragma once
// The log's warnings and errors, kept for a test to read.
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace qv::test {

/// Keeps every line of the log above information in `lines`; returns the sink it replaces.
inline LogSink KeepWarnings(std::vector<std::string>& lines) {
    return SetLogSink([&lines](LogLevel l, const std::string& line) {
        if (l != LogLevel::Info) lines.push_back(line);
    });
}

/// The same for as long as it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink old = KeepWarnings(lines);
    LogCapture() = default;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { SetLogSink(old); }
};

}  // namespace qv::test
