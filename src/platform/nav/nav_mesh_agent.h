#pragma once
// A walker on the navigation mesh: give it a destination and a speed; it moves its object at the
// navigation point of the frame and stops exactly on the destination.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

struct NavPath;

/// Something on an agent's object that follows its walk (how a walker looks): told by the navigation
/// step just before the agent moves, with the velocity of its last step and its object's transform.
class NavFollower {
public:
    virtual void BeforeStep(const Vec3& velocity, Transform* object) = 0;

protected:
    ~NavFollower() = default;
};

class NavMeshAgent final : public Component {
public:
    /// World units per second; read every step, so a change takes effect at once.
    float speed = 3.5f;
    /// While set the agent keeps its path but does not move.
    bool isStopped = false;
    /// Turns the object to face its walking direction (about the y axis).
    bool updateRotation = true;

private:
    // What a step reads and writes comes first, with the fields above: one cache line, and the next
    // one while a path is walked.
    bool walking_ = false;
    bool posValid_ = false;
    uint32_t posVersion_ = 0;  // the transform's version right after the last step
    Vec3 pos_{0};              // where the last step left the object
    Vec3 velocity_{0};
    Transform* transform_ = nullptr;  // the owner's, known once enabled
    NavFollower* follower_ = nullptr;
    std::shared_ptr<const NavPath> path_;
    uint32_t next_ = 0;   // index of the waypoint walked to
    uint32_t count_ = 1;  // waypoints on the path, the end included
    Vec3 wp_{0};          // the waypoint walked to, so a step reads nothing of the path between corners
    Vec3 end_{0};         // the last waypoint: the destination, or where a partial path stops
    Vec3 local_{0};            // the local position the last step wrote
    uint32_t axesVersion_ = 0;  // the transform's axes version right after the last step
    bool posExact_ = false;     // pos_ is every bit of the world position local_ gives

public:
    /// Paths go round every marked area of the ground but the one the agent stands in and the one its
    /// destination lies in; they cross another only where there is no way round. Read when a
    /// destination is set.
    bool avoidOtherAreas = false;

    /// Plans a path from the current position. A destination off the mesh is moved to the nearest
    /// point on it (logged once per place). False when no path can be planned.
    bool SetDestination(const Vec3& target);
    /// Where the agent walks to (after snapping).
    const Vec3& destination() const { return destination_; }
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    /// Drops the path; the agent stands.
    void ResetPath();
    /// Moves the agent at once (onto the mesh's nearest point when a mesh exists) and drops its path.
    bool Warp(const Vec3& position);

    bool hasPath() const { return walking_; }
    /// Paths are planned at once, so never pending.
    bool pathPending() const { return false; }
    /// Distance left along the path; 0 without one.
    float remainingDistance() const;
    /// Movement of the last step, in units per second.
    const Vec3& velocity() const { return velocity_; }
    /// The follower told before every step while the agent is enabled (one at most; null for none).
    /// It clears itself before it goes.
    NavFollower* follower() const { return follower_; }
    void follower(NavFollower* f) { follower_ = f; }

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

    /// One step of dt game seconds (called by the navigation service).
    void Step(float dt);

private:
    const Vec3& Waypoint(size_t i) const;
    size_t WaypointCount() const;
    /// Walks on to waypoint `i`, the one a step reads next.
    void WalkTo(uint32_t i);
    void Face(const Vec3& from, const Vec3& to);

    friend class NavSystem;
    void SetPosition(Transform* t, const Vec3& p);
    /// pos_ is where the object stands: nothing moved it since the last step, or only its local
    /// position was written, back to what that step wrote.
    bool KnowsPosition(const Transform* t) const;

    Vec3 destination_{0};
    bool registered_ = false;
    uint32_t slot_ = 0;  // index in the navigation service's list
};

}  // namespace qv
