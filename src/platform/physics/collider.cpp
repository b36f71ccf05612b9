#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace qv {

const WorldShape& Collider::WorldShapeNow() const {
    const Transform* t = transform();
    Vec4 params = ShapeParams();
    if (!cacheValid_ || cachedVersion_ != t->version() || cachedParams_ != params || cachedCenter_ != center) {
        if (cacheValid_ && cachedAxes_ == t->axesVersion() && cachedParams_ == params && cachedCenter_ == center)
            MoveShape(t->localToWorld(), shape_);
        else
            ComputeShape(t->localToWorld(), shape_);
        cachedVersion_ = t->version();
        cachedAxes_ = t->axesVersion();
        cachedParams_ = params;
        cachedCenter_ = center;
        cacheValid_ = true;
    }
    return shape_;
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Unregister(this); }
Collider::~Collider() {
    if (registered_) PhysicsWorld::Get().Unregister(this);
}

}  // namespace qv
