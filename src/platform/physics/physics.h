#pragma once
// Queries against the colliders of the world: ray casts and sphere overlaps, filtered by layer mask.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ray.h"
#include "platform/physics/collider.h"

namespace qv {

class Camera;
class GameObject;
class Transform;

/// Whether a query reports trigger colliders too (by default it does, as common engines do).
enum class QueryTriggerInteraction { Collide, Ignore };

/// The nearest hit of a ray cast. Holds a Ref, so a kept hit reads a null collider once it is gone.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
    /// The hit collider's object, or null.
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

class Physics {
public:
    /// Every layer.
    static constexpr int kAllLayers = ~0;

    /// Nearest collider on layerMask that the ray enters within maxDistance; a ray starting inside a
    /// collider does not hit it. Equal distances go to the earlier registered collider.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// The same, in the argument order of common engines.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
        return Raycast(ray, maxDistance, layerMask, hit, triggers);
    }
    /// Casts from a camera through a screen point (pixels, origin bottom left). False without a camera.
    static bool RaycastFromScreen(const Camera* camera, Vec2 screenPoint, float maxDistance, int layerMask,
                                  RaycastHit& hit, Ray* rayOut = nullptr);

    /// Every collider on layerMask that touches the sphere, in registration order.
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vec3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    /// Pairs of colliders on these two layers never report trigger enter or exit.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace qv
