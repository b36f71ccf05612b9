#pragma once
#include "platform/physics/collider.h"

namespace qv {

/// A sphere; the radius scales with the largest axis of the object's world scale.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    SphereCollider() : Collider(WorldShape::Kind::Sphere) {}

    /// The sphere of this local centre and radius placed by a world matrix. `turned` keeps the part of
    /// the centre's placement that the matrix's rotation and scale columns decide alone.
    static void Place(const Mat4& localToWorld, const Vec3& center, float radius, WorldShape& out, Vec4& turned);
    /// The same after a move that left those columns (and the centre and radius) as they were at the
    /// last Place: only the position follows, to the bit as Place would put it.
    static void Move(const Mat4& localToWorld, const Vec3& center, const Vec4& turned, WorldShape& out);
};

}  // namespace qv
