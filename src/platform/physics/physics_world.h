#pragma once
// The registry of live colliders and the trigger step of the frame (Phase::Triggers, after movement).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace qv {

class PhysicsWorld final : public System {
public:
    /// The world, registered at Phase::Triggers on first use.
    static PhysicsWorld& Get();

    /// Colliders that take part now, in registration order.
    const std::vector<Collider*>& colliders() {
        Compact();
        return colliders_;
    }
    /// Overlapping pairs found by the last trigger step (for tests and tools).
    size_t pairCount() const { return pairs_.size(); }

    bool IgnoresLayers(int a, int b) const {
        return (a >= 0 && a < 32 && b >= 0 && b < 32) && ((ignore_[a] >> b) & 1u);
    }
    void SetIgnoreLayers(int a, int b, bool ignore);

    /// Finds trigger overlaps and delivers enter and exit callbacks, sorted by the pair's serials.
    void Step() override;
    void Reset() override;

    /// Brute-force variant of the overlap search (benchmarks compare it to the grid).
    void SetBruteForce(bool on) { bruteForce_ = on; }

    /// The shape of colliders()[i], placed now (for the queries).
    const WorldShape& ShapeAt(size_t i) {
        Place(i);
        return shapes_[i];
    }
    /// A collider's shape placed by a world matrix, whatever its kind (see SphereCollider::Place).
    static void PlaceShape(const Collider& c, const Mat4& localToWorld, WorldShape& out, Vec4& turned);

private:
    friend class Collider;
    friend class Physics;
    PhysicsWorld() = default;
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Compact();

    // A pair of overlapping colliders by their serials, the smaller first; the list is in serial order,
    // so pairs sort as their serials do.
    struct Pair {
        uint64_t sa = 0, sb = 0;
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
        bool operator==(const Pair&) const = default;
    };
    struct Event {
        Ref<Collider> a, b;
        uint64_t sa = 0, sb = 0;
        bool enter = false;
    };
    // What a collider's kept shape was placed from: the shape is placed again only when one of these
    // changed, and only its position follows when the transform's axes did not.
    struct alignas(64) Placement {  // one cache line each
        const Transform* transform = nullptr;  // the collider's own, for its whole life
        uint32_t version = 0;
        uint32_t axesVersion = 0;
        bool valid = false;
        Vec3 center{0};
        Vec4 params{0};  // the sphere's radius or the box's size
        Vec4 turned{0};  // a sphere's centre as its axes place it (SphereCollider::Place)
    };
    // A collider's box as the search reads it, side by side with the others.
    enum : uint32_t { kSolid, kTrigger, kGap };
    struct Boxed {
        Bounds bounds;
        uint32_t kind = kSolid;  // kGap where the collider went
    };

    // Both fill keys_ with (lower index << 32 | higher index), sorted: that sorts the pairs.
    void FindPairs();
    void FindPairsBrute();
    /// Places every collider's shape and lists the triggers, in one pass over the world's lists.
    void Gather();
    /// Brings the kept shape of colliders_[i] up to date.
    void Place(size_t i);
    bool Touching(uint32_t i, uint32_t t) const;
    /// The position of a registered serial in colliders_, or kNotFound.
    size_t Find(uint64_t serial) const;
    void Deliver();
    /// Rebuilds the grid over the triggers when any of them came, went or changed its box.
    void PlaceTriggers();
    /// The cells of the grid that a box covers, clamped to the grid.
    void CellRange(const Bounds& b, int lo[3], int hi[3]) const {
        for (int k = 0; k < 3; ++k) {
            // Clamped as floats: a huge collider (the ground) would overflow the conversion to int.
            const float top = static_cast<float>(dims_[k] - 1);
            lo[k] = static_cast<int>(std::clamp((b.min[k] - all_.min[k]) * inv_[k], 0.f, top));
            hi[k] = static_cast<int>(std::clamp((b.max[k] - all_.min[k]) * inv_[k], 0.f, top));
        }
    }
    size_t CellIndex(int x, int y, int z) const { return (static_cast<size_t>(z) * dims_[1] + y) * dims_[0] + x; }

    // Per collider, in registration order (Compact keeps them in step): the collider (null where
    // unregistered until the next Compact, which the trigger step runs once the gaps are many), its
    // serial, its kept shape and what that was placed from.
    std::vector<Collider*> colliders_;
    std::vector<uint64_t> serials_;
    std::vector<WorldShape> shapes_;
    std::vector<Placement> placements_;
    size_t holes_ = 0;
    std::vector<Pair> pairs_;  // last step's overlaps, sorted
    uint64_t nextSerial_ = 1;
    uint32_t ignore_[32] = {};
    bool bruteForce_ = false;

    // Scratch kept between steps to avoid allocations.
    std::vector<Boxed> boxes_;       // per collider, as placed this step
    std::vector<uint32_t> triggers_;  // positions of the triggers in colliders_
    std::vector<uint64_t> keys_;
    std::vector<uint64_t> solidFirst_;  // a solid's pairs with later triggers
    std::vector<std::pair<uint64_t, uint32_t>> triggerFirst_;  // ... with earlier ones, and the trigger's place
    std::vector<uint32_t> perTrigger_;
    std::vector<uint64_t> byTrigger_;
    std::vector<uint64_t> bothTriggers_;  // pairs of two triggers
    std::vector<uint64_t> merged_;
    std::vector<Pair> current_;
    std::vector<Event> events_;

    // The grid over the triggers, kept while their boxes stay as they were.
    std::vector<Bounds> placed_;  // the triggers' boxes the grid was built for
    bool gridValid_ = false;
    Bounds all_;
    int dims_[3] = {1, 1, 1};
    Vec3 inv_{0};
    size_t words_ = 1;                // 64-bit words of trigger bits per cell
    std::vector<uint64_t> cellMask_;  // per cell: bit k for the k-th trigger of triggers_ it covers
    std::vector<uint64_t> near_;      // the bits of the cells a collider covers
};

}  // namespace qv
