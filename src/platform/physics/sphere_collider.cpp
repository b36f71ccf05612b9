#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace qv {

void SphereCollider::ComputeShape(const Mat4& m, WorldShape& out) const {
    float scale2 = std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                             glm::dot(Vec3(m[2]), Vec3(m[2]))});
    float scale = std::sqrt(scale2);
    out.kind = WorldShape::Kind::Sphere;
    out.center = Vec3(m * Vec4(center, 1));
    out.radius = std::fabs(radius) * scale;
    Vec3 r(out.radius);
    out.bounds = {out.center - r, out.center + r};
}

}  // namespace qv
