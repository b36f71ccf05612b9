/*
 * Places a local box in the world by splitting each matrix column into a unit axis and a scale.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace qv {

void BoxCollider::Place(const Mat4& m, const Vec3& center, const Vec3& size, WorldShape& out) {
    out.kind = WorldShape::Kind::Box;
    out.center = Vec3(m * Vec4(center, 1));
    Vec3 extent(0);
    for (int i = 0; i < 3; ++i) {
        Vec3 col(m[i]);
        float len = glm::length(col);
        // A column scaled to zero has no direction, so the matching world axis stands in.
        out.axes[i] = len > 0 ? col / len : Vec3(i == 0, i == 1, i == 2);
        out.half[i] = std::fabs(size[i]) * 0.5f * len;
        extent += glm::abs(out.axes[i]) * out.half[i];
    }
    out.bounds = {out.center - extent, out.center + extent};
}

}  // namespace qv
