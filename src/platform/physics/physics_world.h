#pragma once
// The registry of live colliders and the trigger step of the frame (Phase::Triggers, after movement).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace qv {

class SphereCollider;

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
    // What a collider's shape was last placed from, read by every step (one cache line each). A
    // sphere's fields let its position follow a move of its object without the world matrix: while the
    // axes, the centre and the radius stay as they were, the centre is turned + (axisZ * centre.z +
    // the object's world position), the sum SphereCollider::Place makes.
    struct alignas(64) Placement {
        const Transform* transform = nullptr;  // the collider's own, for its whole life
        uint32_t axesVersion = 0;              // the transform's axes version at the last full placement
        bool valid = false;                    // placed in full at least once
        Vec3 center{0};                        // the collider's local centre then
        float radius = 0;                      // a sphere's radius then, and as placed (scaled)
        float placedRadius = 0;
        Vec3 turned{0};  // a sphere's centre as the matrix's first two columns place it
        Vec3 axisZ{0};   // ... and the matrix's third column
        uint32_t cell = 0;  // a solid sphere's cell of the grid when it last lay in one (Packed)
    };
    static_assert(sizeof(Placement) == 64);
    // The kept shape (shapes_) is placed again only when the transform's version or the shape changed;
    // the step does not keep a moving solid sphere's shape, it only places it for the search.
    struct Kept {
        uint32_t version = 0;  // the transform's version the kept shape was placed at
        bool valid = false;
        Vec3 size{0};  // a box's size then
    };
    // A solid sphere as this step placed it, listed for the search in registration order, with what
    // a pair's last tests read of its object.
    struct SolidSphere {
        Vec3 center;
        float radius;
        const Transform* transform;
        int layer;
        uint32_t slot;
        uint32_t cell;  // the cell it lay in at the last step, if it lay in one
    };
    // A trigger as the search reads it this step, side by side with the others.
    struct Volume {
        Bounds bounds;
        Vec3 center{0};
        float radius = 0;
        bool sphere = false;
        int layer = 0;
        const Transform* transform = nullptr;
        uint32_t slot = 0;
    };
    // The grid's frame: the box it covers, the cells per axis and per unit of length.
    struct Frame {
        Bounds all;
        Vec3 inv{0};
        float top[3] = {0, 0, 0};  // the last cell on each axis
    };

    // Both fill keys_ with (lower index << 32 | higher index), sorted: that sorts the pairs.
    void FindPairs();
    void FindPairsBrute();
    /// Places every collider's shape and lists the triggers, the solid boxes and the solid spheres, in
    /// one pass over the world's lists.
    void Gather();
    /// Brings the kept shape of colliders_[i] up to date.
    void Place(size_t i);
    /// Places the sphere of colliders_[i] in full, keeping the shape.
    void PlaceSphere(size_t i, const SphereCollider& c);
    /// The pairs of these solid spheres with the triggers.
    void SearchSpheres(const SolidSphere* from, const SolidSphere* to);
    template <bool kOneWord>
    void SearchSpheres(const SolidSphere* from, const SolidSphere* to);
    /// The pairs of the solid at s (a box, or any collider kept in shapes_) with the triggers.
    void SearchKept(uint32_t s);
    /// Lists a pair of a solid and the k-th trigger.
    void AddPair(uint32_t s, uint32_t k) {
        const uint32_t tr = triggers_[k];
        if (s < tr) {
            solidFirst_.push_back(Key(s, tr));
        } else {
            triggerFirst_.push_back({Key(s, tr), k});
            ++perTrigger_[k + 1];
        }
    }
    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
    }
    bool Touching(uint32_t i, uint32_t t) const;
    /// The position of a registered serial in colliders_, or kNotFound.
    size_t Find(uint64_t serial) const;
    void Deliver();
    /// Rebuilds the grid over the triggers when any of them came, went or changed its box.
    void PlaceTriggers();
    /// The cells of the grid that a box covers, clamped to the grid.
    static void CellRange(const Frame& f, const Bounds& b, int lo[3], int hi[3]) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = Cell((b.min[k] - f.all.min[k]) * f.inv[k], f.top[k]);
            hi[k] = Cell((b.max[k] - f.all.min[k]) * f.inv[k], f.top[k]);
        }
    }
    /// A position in cells, clamped as a float: a huge collider (the ground) would overflow the
    /// conversion to int.
    static int Cell(float at, float top) {
        at = at > 0.f ? at : 0.f;
        return static_cast<int>(at < top ? at : top);
    }
    /// A cell's place on each axis in one word (the grid has at most 64 cells an axis).
    static uint32_t Packed(const int at[3]) {
        return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 6 | static_cast<uint32_t>(at[2]) << 12;
    }
    size_t CellIndex(int x, int y, int z) const { return (static_cast<size_t>(z) * dims_[1] + y) * dims_[0] + x; }

    // Per collider, in registration order (Compact keeps them in step): the collider (null where
    // unregistered until the next Compact, which the trigger step runs once the gaps are many), its
    // serial, its kept shape and what that and the step's placement were placed from.
    std::vector<Collider*> colliders_;
    std::vector<uint64_t> serials_;
    std::vector<WorldShape> shapes_;
    std::vector<Placement> placements_;
    std::vector<Kept> kept_;
    size_t holes_ = 0;
    std::vector<Pair> pairs_;  // last step's overlaps, sorted
    uint64_t nextSerial_ = 1;
    uint32_t ignore_[32] = {};
    bool bruteForce_ = false;

    // Scratch kept between steps to avoid allocations.
    std::vector<uint32_t> triggers_;    // positions of the triggers in colliders_
    std::vector<uint32_t> solidBoxes_;  // ... of the solids the step keeps the shape of (boxes)
    std::vector<SolidSphere> spheres_;  // the other solids, placed
    std::vector<Volume> volumes_;       // per trigger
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
    std::vector<std::pair<uint32_t, uint32_t>> nearTriggers_;  // places in triggers_ of two whose boxes meet
    bool gridValid_ = false;
    Frame frame_;
    int dims_[3] = {1, 1, 1};
    size_t words_ = 1;                // 64-bit words of trigger bits per cell
    std::vector<uint64_t> cellMask_;  // per cell: bit k for the k-th trigger of triggers_ it covers
    // Per axis, where each cell begins: the least value that CellRange puts in it or further (the first
    // from minus infinity, and one more, plus infinity, after the last).
    std::vector<float> edges_[3];
    std::vector<uint64_t> near_;      // the bits of the cells a collider covers
};

}  // namespace qv
