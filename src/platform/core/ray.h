#pragma once
#include "platform/core/math.h"

namespace qv {

/// A half-line: origin and unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qv
