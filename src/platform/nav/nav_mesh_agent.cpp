#include "platform/nav/nav_mesh_agent.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_path_cache.h"
#include "platform/nav/nav_system.h"

namespace qv {

bool NavMeshAgent::SetDestination(const Vec3& target) {
    Vec3 dest;
    if (!NavPathCache::SnapDestination(target, dest)) {
        ResetPath();
        return false;
    }
    Vec3 from = transform()->position();
    uint64_t avoid = 0;
    if (avoidOtherAreas && NavMesh::IsBuilt()) {
        avoid = ((uint64_t(1) << (kNavMaxArea + 1)) - 1) & ~uint64_t(1);  // areas 1 to kNavMaxArea
        for (const Vec3& p : {from, dest})
            if (const int area = NavPathCache::AreaAt(p); area >= 0) avoid &= ~(uint64_t(1) << area);
    }
    auto path = NavPathCache::Get(from, dest, avoid);
    if (!path) {
        ResetPath();
        return false;
    }
    destination_ = dest;
    path_ = std::move(path);
    end_ = path_->status == NavPathStatus::Partial ? path_->partialEnd : dest;
    count_ = static_cast<uint32_t>(WaypointCount());
    WalkTo(0);
    walking_ = true;
    if (updateRotation) Face(from, wp_);
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.reset();
    walking_ = false;
    count_ = 1;
    WalkTo(0);
    velocity_ = Vec3(0);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    Vec3 p = position;
    if (NavMesh::IsBuilt() && !NavMesh::IsOnMesh(position)) {
        Vec3 nearest;
        if (NavMesh::SamplePosition(position, 1e6f, nearest)) p = nearest;
    }
    ResetPath();
    SetPosition(transform(), p);
    return true;
}

const Vec3& NavMeshAgent::Waypoint(size_t i) const {
    return path_ && i < path_->interior.size() ? path_->interior[i] : end_;
}

size_t NavMeshAgent::WaypointCount() const { return (path_ ? path_->interior.size() : 0) + 1; }

void NavMeshAgent::WalkTo(uint32_t i) {
    next_ = i;
    wp_ = Waypoint(i);
}

float NavMeshAgent::remainingDistance() const {
    if (!walking_) return 0;
    Vec3 at = KnowsPosition(transform()) ? pos_ : transform()->position();
    float d = 0;
    for (size_t i = next_; i < WaypointCount(); ++i) {
        d += glm::length(Waypoint(i) - at);
        at = Waypoint(i);
    }
    return d;
}

void NavMeshAgent::Face(const Vec3& from, const Vec3& to) {
    float dx = to.x - from.x, dz = to.z - from.z;
    if (dx * dx + dz * dz < 1e-10f) return;
    transform()->rotation(glm::angleAxis(std::atan2(dx, dz), Vec3(0, 1, 0)));
}

void NavMeshAgent::SetPosition(Transform* t, const Vec3& p) {
    Transform* parent = t->parent();
    Vec3 local = p;
    bool exact = true;
    if (parent) {
        // Going through the parent's inverse can miss the exact point by a rounding step; buildings
        // compare arrival points exactly, so nudge the local position until the world one matches
        // (worked out aside, and written once).
        local = Vec3(parent->worldToLocal() * Vec4(p, 1));
        exact = false;
        for (int i = 0; i < 3; ++i) {
            const Vec3 at = t->PositionOfLocal(local);
            const Vec3 err = p - at;
            if (err == Vec3(0)) {
                exact = std::memcmp(&at, &p, sizeof at) == 0;
                break;
            }
            // Far from the parent the error can be below the local position's last digit: a nudge that
            // leaves every bit as it was would only repeat itself.
            const Vec3 next = local + err;
            if (std::memcmp(&next, &local, sizeof next) == 0) break;
            local = next;
        }
    }
    t->localPosition(local);
    pos_ = p;
    local_ = local;
    posVersion_ = t->version();
    axesVersion_ = t->axesVersion();
    posValid_ = true;
    posExact_ = exact;
}

bool NavMeshAgent::KnowsPosition(const Transform* t) const {
    if (!posValid_) return false;
    if (t->version() == posVersion_) return true;
    // Something wrote the local position and nothing else: when it wrote back every bit of ours, the
    // world position is still the one the last step reached (when the object stood exactly there).
    return posExact_ && t->axesVersion() == axesVersion_ &&
           std::memcmp(&t->localPosition(), &local_, sizeof local_) == 0;
}

void NavMeshAgent::Step(float dt) {
    if (!walking_ || isStopped || !(dt > 0)) {
        velocity_ = Vec3(0);
        return;
    }
    Transform* t = transform_;
    assert(t && "stepped before it was enabled");
    // Our own last write is still in place unless something else moved the object.
    Vec3 pos = KnowsPosition(t) ? pos_ : t->position();
    const Vec3 start = pos;
    float budget = speed * dt;
    if (!(budget > 0)) {
        velocity_ = Vec3(0);
        return;
    }
    const uint32_t count = count_;
    bool turned = false;
    while (budget > 0 && next_ < count) {
        const Vec3 wp = wp_;
        Vec3 d = wp - pos;
        float len = glm::length(d);
        if (len <= budget) {
            pos = wp;
            budget -= len;
            WalkTo(next_ + 1);
            turned = true;
        } else {
            pos += d * (budget / len);
            budget = 0;
        }
    }
    if (next_ >= count) {
        pos = end_;  // exactly, whatever the rounding on the way
        walking_ = false;
    }
    SetPosition(t, pos);
    velocity_ = (pos - start) / dt;
    if (updateRotation && turned && walking_) {
        Face(pos, wp_);
        posVersion_ = t->version();  // turning leaves the position as it is
        axesVersion_ = t->axesVersion();
    }
}

void NavMeshAgent::OnEnable() {
    transform_ = transform();
    NavSystem::Get().Add(this);
}
void NavMeshAgent::OnDisable() {
    NavSystem::Get().Remove(this);
    velocity_ = Vec3(0);
}
NavMeshAgent::~NavMeshAgent() {
    if (registered_) NavSystem::Get().Remove(this);
}

}  // namespace qv
