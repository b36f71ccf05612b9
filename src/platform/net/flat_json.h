#pragma once
// A JSON object read into a flat record of strings: only the named members, only string values, with
// limits on size and nesting. Pure (bytes in, record or refusal out), so it can be fuzzed on its own.
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct FlatJsonLimits {
    size_t maxBytes = 64 * 1024;
    /// Deepest nesting of objects and arrays, the outer object counting 1.
    int maxDepth = 8;
};

struct FlatJson {
    /// False when the bytes were refused: too long, not JSON, not an object, nested too deep.
    bool ok = false;
    /// Why they were refused ("" when ok).
    std::string problem;
    /// The wanted members of the outer object whose value is a string (a repeated member: the last).
    std::map<std::string, std::string, std::less<>> strings;
    /// Wanted members present with a value that is not a string; they read as missing.
    std::vector<std::string> notStrings;

    /// The member's string, or "" when it is missing or was not a string.
    std::string Get(std::string_view name) const;
};

FlatJson ReadFlatJson(std::string_view bytes, std::span<const std::string_view> wanted,
                      const FlatJsonLimits& limits = {});

}  // namespace qv
