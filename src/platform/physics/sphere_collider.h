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
    /// The centre after a move that left the matrix's first three columns (and the centre and radius)
    /// as they were at the last Place: from that `turned`, the third column and the new fourth (the
    /// object's world position), to the bit as Place would put it.
    static Vec3 MovedCenter(const Vec3& turned, const Vec3& axisZ, float centerZ, const Vec3& position) {
        return turned + (axisZ * centerZ + position);
    }
};

}  // namespace qv
