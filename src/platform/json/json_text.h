#pragma once
// JSON text from outside (a level file, a server's answer) into a value, without exceptions: a
// failure is one "FIELD: problem" (or "problem" at the top) for the caller to put after its name.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qv {

/// Deeper nesting than this is refused (no file of ours comes near it).
inline constexpr int kJsonMaxDepth = 32;

/// Parses `text` into `out`. On failure returns false and sets `error` to "FIELD: problem", naming
/// the field being read ("buildings[2].garrison") and the byte, or "problem" when no field is open.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace qv
