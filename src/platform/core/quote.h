#pragma once
// Outside text (a stored value, a field of a file, a path) as it may appear in a log line: bounded in
// length, with control bytes and broken UTF-8 written as \xNN, so that a line stays one short line and
// nothing reaches the terminal as a command.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

/// The bound for a path: long enough for any sensible folder.
inline constexpr size_t kLogPathBytes = 240;

/// The escaped text without quotes; past `maxBytes` it is cut at a character boundary and ends in
/// "...(N bytes)" with the full size.
std::string LogText(std::string_view s, size_t maxBytes = 80);
/// LogText in double quotes (a quote inside is written \").
std::string Quote(std::string_view s, size_t maxBytes = 80);

}  // namespace qv
