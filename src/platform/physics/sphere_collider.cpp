#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace qv {

void SphereCollider::Place(const Mat4& m, const Vec3& center, float radius, WorldShape& out, Vec4& turned) {
    float scale2 = std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))});
    float scale = std::sqrt(scale2);
    out.kind = WorldShape::Kind::Sphere;
    // m * (center, 1), summed in the order the matrix product sums it: (x + y) + (z + w).
    turned = m[0] * center.x + m[1] * center.y;
    out.center = Vec3(turned + (m[2] * center.z + m[3]));
    out.radius = std::fabs(radius) * scale;
    Vec3 r(out.radius);
    out.bounds = {out.center - r, out.center + r};
}

}  // namespace qv
