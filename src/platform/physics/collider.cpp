/*
 * Ties a collider's enabling, disabling and destruction to the physics world's lists, and places
 * its shape on the spot while it is unregistered.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace qv {

WorldShape Collider::WorldShapeNow() const {
    if (registered_) return PhysicsWorld::Get().ShapeAt(slot_);
    WorldShape shape;
    Vec4 turned;
    PhysicsWorld::PlaceShape(*this, transform()->localToWorld(), shape, turned);
    return shape;
}

uint64_t Collider::serial() const { return registered_ ? PhysicsWorld::Get().serials_[slot_] : 0; }

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Unregister(this); }
Collider::~Collider() {
    // Without this, destruction while registered would leave the world a dangling pointer.
    if (registered_) PhysicsWorld::Get().Unregister(this);
}

}  // namespace qv
