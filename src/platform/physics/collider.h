#pragma once
// Colliders: shapes on their object's layer that follow the object's world transform. Solid ones are
// found by ray casts and overlaps; triggers also report what enters and leaves them.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace qv {

/// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

/// A collider's shape placed in the world: a sphere, or an oriented box (axes are unit columns).
struct WorldShape {
    enum class Kind : uint8_t { Sphere, Box };
    // What a sphere's placement writes comes first, side by side.
    Kind kind = Kind::Sphere;
    Vec3 center{0};
    float radius = 0;  // sphere
    Bounds bounds;
    Vec3 half{0};  // box half extents along its axes
    glm::mat3 axes{1};
};

/// Base of the collider components. Enabled colliders on active objects take part in queries and
/// trigger tests; the layer is the object's layer.
class Collider : public Component {
public:
    /// Offset of the shape in the object's local space. On a cache line of its own, so that what the
    /// trigger step reads every frame (the centre, the trigger flag, the kind and the shape's own size
    /// right after them) shares one line.
    alignas(64) Vec3 center{0};
    /// A trigger reports enter and exit to both objects of every overlapping pair.
    bool isTrigger = false;

    int layer() const { return gameObject()->layer; }
    /// World-space bounding box of the shape, as placed now.
    Bounds bounds() const { return WorldShapeNow().bounds; }
    /// The shape placed by the object's current world transform (kept by the world while the
    /// collider takes part, until the object moves or the shape changes).
    WorldShape WorldShapeNow() const;
    /// Registration order: set each time the collider is enabled; sorts query results and trigger
    /// callbacks. 0 while it does not take part.
    uint64_t serial() const;
    /// True while it takes part in the world (enabled on an active object).
    bool registered() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

protected:
    explicit Collider(WorldShape::Kind kind) : kind_(kind) {}

private:
    friend class PhysicsWorld;
    // Beside the fields above; the serial is kept by the world, so the shape's size follows at once.
    WorldShape::Kind kind_;
    bool registered_ = false;
    uint32_t slot_ = 0;  // index in the world's lists
};

}  // namespace qv
