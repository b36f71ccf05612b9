#pragma once
// Narrow-phase tests between placed shapes (internal to the physics library).
#include "platform/core/ray.h"
#include "platform/physics/collider.h"

namespace qv::shapes {

/// Entry distance of a ray into a shape within maxDistance; a ray starting inside does not hit.
bool RayCast(const Ray& ray, const WorldShape& s, float maxDistance, float& t, Vec3& normal);
/// True when the two shapes touch or overlap.
bool Overlap(const WorldShape& a, const WorldShape& b);
/// True when the shape touches the sphere.
bool OverlapSphere(const WorldShape& s, const Vec3& center, float radius);

}  // namespace qv::shapes
