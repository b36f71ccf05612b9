#pragma once
// A planned path shared by every agent that walks between the same two places (internal).
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh.h"

namespace qv {

struct NavPath {
    /// Corners between the start and the end, both excluded: each agent walks from where it stands,
    /// through these, to its own exact end point.
    std::vector<Vec3> interior;
    NavPathStatus status = NavPathStatus::NoMesh;
    /// Where a partial path stops (the end cannot be reached).
    Vec3 partialEnd{0};
};

}  // namespace qv
