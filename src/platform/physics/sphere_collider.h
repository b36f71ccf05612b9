#pragma once
#include "platform/physics/collider.h"

namespace qv {

/// A sphere; the radius scales with the largest axis of the object's world scale.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

protected:
    void ComputeShape(const Mat4& localToWorld, WorldShape& out) const override;
    void MoveShape(const Mat4& localToWorld, WorldShape& out) const override;
    Vec4 ShapeParams() const override { return Vec4(radius, 0, 0, 0); }

private:
    // The part of the centre's placement that the rotation and scale columns decide alone.
    mutable Vec4 turned_{0};
};

}  // namespace qv
