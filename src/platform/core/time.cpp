/*
 * Steps both clocks; the cap precedes the scale: 0.5 s at scale 2 gives 2/3 s by default.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace qv {

Time::State Time::s_{};

void Time::Advance(double realDt) {
    if (realDt < 0) realDt = 0;
    s_.unscaledDelta = realDt;
    s_.delta = std::min(realDt, s_.maxDelta) * s_.scale;
    s_.time += s_.delta;
    s_.unscaledTime += realDt;
    ++s_.frames;
}

void Time::Reset() { s_ = State{}; }

}  // namespace qv
