#include "platform/physics/physics.h"

#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/shapes.h"
#include "platform/render/camera.h"

namespace qv {

namespace {
bool OnMask(int layer, int mask) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }
}  // namespace

bool Physics::Raycast(const Ray& rayIn, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    Ray ray = rayIn;
    float len = glm::length(ray.direction);
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    ray.direction /= len;
    Collider* best = nullptr;
    float bestT = 0;
    Vec3 bestN(0);
    PhysicsWorld& world = PhysicsWorld::Get();
    // The world's own list, gaps and all: the gaps are skipped, and the order is registration order.
    const std::vector<Collider*>& all = world.colliders_;
    for (size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i];
        if (!c || !OnMask(c->layer(), layerMask)) continue;
        if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) continue;
        float t;
        Vec3 n;
        // Strictly nearer only: on a tie the earlier registered collider keeps the hit.
        if (shapes::RayCast(ray, world.ShapeAt(i), maxDistance, t, n) && (!best || t < bestT)) {
            best = c;
            bestT = t;
            bestN = n;
        }
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestT;
    hit.point = ray.GetPoint(bestT);
    hit.normal = bestN;
    return true;
}

bool Physics::RaycastFromScreen(const Camera* camera, Vec2 screenPoint, float maxDistance, int layerMask,
                                RaycastHit& hit, Ray* rayOut) {
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay(screenPoint);
    if (rayOut) *rayOut = ray;
    return Raycast(ray, maxDistance, layerMask, hit);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    if (!(radius >= 0)) return out;
    // The world's list is in registration order, so the result is too.
    PhysicsWorld& world = PhysicsWorld::Get();
    // The world's own list, gaps and all: the gaps are skipped, and the order is registration order.
    const std::vector<Collider*>& all = world.colliders_;
    for (size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i];
        if (!c || !OnMask(c->layer(), layerMask)) continue;
        if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) continue;
        if (shapes::OverlapSphere(world.ShapeAt(i), center, radius)) out.emplace_back(c);
    }
    return out;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().SetIgnoreLayers(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Get().IgnoresLayers(layerA, layerB);
}

}  // namespace qv
