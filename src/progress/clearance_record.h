#pragma once
// A level's best clear time as the store holds it ("ClearanceRecord" + n).
#include <string_view>

namespace qv {

/// The best clear time of the level named `level` ("12") in seconds, or 0 for none. A stored time
/// that is negative, infinite or not a number is no time: it reads as none (said once per key), so
/// the next win replaces it.
float ReadClearanceRecord(std::string_view level);

}  // namespace qv
