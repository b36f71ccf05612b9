/*
 * Reads a level's best time from the store and turns unusable values into 0.
 */
#include "progress/clearance_record.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/store/store.h"

namespace qv {

float ReadClearanceRecord(std::string_view level) {
    const std::string key = "ClearanceRecord" + std::string(level);
    const float t = Store::GetFloat(key, 0);
    // A stored 0 passes and looks the same as an absent key; NaN and infinity fail isfinite.
    if (std::isfinite(t) && t >= 0) return t;
    if (Store::FirstComplaint(key))
        QV_LOG_WARN("store: %s holds %g, not a clear time; it reads as none", Quote(key).c_str(), static_cast<double>(t));
    return 0;
}

}  // namespace qv
