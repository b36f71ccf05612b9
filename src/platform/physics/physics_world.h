#pragma once
// The registry of live colliders and the trigger step of the frame (Phase::Triggers, after movement).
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

private:
    friend class Collider;
    PhysicsWorld() = default;
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Compact();

    struct Pair {
        Ref<Collider> a, b;  // a has the smaller serial
        uint64_t sa = 0, sb = 0;
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };
    struct Event {
        Pair pair;
        bool enter;
    };
    // Both fill keys_ with (lower index << 32 | higher index); the list is in serial order, so sorting
    // the keys sorts the pairs.
    void FindPairs();
    void FindPairsBrute();
    void Gather();
    bool Touching(uint32_t i, uint32_t t) const;
    void Deliver(const std::vector<Event>& events);
    /// Rebuilds the grid over the triggers when any of them came, went or changed its box.
    void PlaceTriggers();
    /// The cells of the grid that a box covers, clamped to the grid.
    void CellRange(const Bounds& b, int lo[3], int hi[3]) const;
    size_t CellIndex(int x, int y, int z) const { return (static_cast<size_t>(z) * dims_[1] + y) * dims_[0] + x; }

    // A collider as the search reads it, side by side with the others of its kind: a solid's own
    // object is reached only once its box meets a trigger's.
    struct Boxed {
        Bounds bounds;
        uint32_t index;  // in colliders_
    };

    std::vector<Collider*> colliders_;  // null where unregistered until the next Compact
    size_t holes_ = 0;
    std::vector<Pair> pairs_;  // last step's overlaps, sorted
    uint64_t nextSerial_ = 1;
    uint32_t ignore_[32] = {};
    bool bruteForce_ = false;

    // Scratch kept between steps to avoid allocations.
    std::vector<const WorldShape*> shapes_;
    std::vector<Boxed> triggers_;
    std::vector<Boxed> solids_;
    std::vector<uint64_t> keys_;
    std::vector<Pair> current_;

    // The grid over the triggers, kept while their boxes stay as they were.
    std::vector<Boxed> placed_;  // the triggers the grid was built for
    bool gridValid_ = false;
    Bounds all_;
    int dims_[3] = {1, 1, 1};
    Vec3 inv_{0};
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> cellItems_;  // positions in triggers_
    std::vector<uint32_t> stamp_;      // per trigger: the last collider that looked at it
};

}  // namespace qv
