#pragma once
// The clock text of battles, best times and master records: "{0:D2}:{1:D2}:{2:D2}" of the whole
// seconds, as hours, minutes within the hour and seconds.
#include <string>

namespace qv {

/// "01:05:09" for 3909.7 seconds; negative and not-a-number times read as 0, and hours keep every
/// digit past two.
std::string ClockText(double seconds);

/// A float in its shortest decimal text ("12.5", "3", "10000000").
std::string DecimalText(float value);

}  // namespace qv
