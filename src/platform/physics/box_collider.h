#pragma once
#include "platform/physics/collider.h"

namespace qv {

/// A box of the given size in the object's local space; turns and scales with the object.
class BoxCollider final : public Collider {
public:
    Vec3 size{1};

    BoxCollider() : Collider(WorldShape::Kind::Box) {}

    /// The box of this local centre and size placed by a world matrix.
    static void Place(const Mat4& localToWorld, const Vec3& center, const Vec3& size, WorldShape& out);
};

}  // namespace qv
