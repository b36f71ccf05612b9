#pragma once
#include "platform/physics/collider.h"

namespace qv {

/// A box of the given size in the object's local space; turns and scales with the object.
class BoxCollider final : public Collider {
public:
    Vec3 size{1};

protected:
    void ComputeShape(const Mat4& localToWorld, WorldShape& out) const override;
    Vec4 ShapeParams() const override { return Vec4(size, 0); }
};

}  // namespace qv
