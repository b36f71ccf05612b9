#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shapes.h"

namespace qv {

namespace {
// Grid cells per axis at most; the grid covers only the triggers, so this bounds its memory.
constexpr int kMaxCells = 64;
constexpr uint32_t kNone = 0xFFFFFFFFu;

uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* w = [] {
        auto* p = new PhysicsWorld();
        Engine::Get().RegisterSystem(Phase::Triggers, p);
        return p;
    }();
    return *w;
}

void PhysicsWorld::Register(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->serial_ = nextSerial_++;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    if (c->slot_ < colliders_.size() && colliders_[c->slot_] == c) {
        colliders_[c->slot_] = nullptr;
        ++holes_;
    }
}

void PhysicsWorld::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (Collider* c : colliders_) {
        if (!c) continue;
        c->slot_ = w;
        colliders_[w++] = c;
    }
    colliders_.resize(w);
    holes_ = 0;
}

void PhysicsWorld::SetIgnoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}

void PhysicsWorld::Reset() {
    for (Collider* c : colliders_)
        if (c) c->registered_ = false;
    colliders_.clear();
    holes_ = 0;
    pairs_.clear();
    nextSerial_ = 1;
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    bruteForce_ = false;
    gridValid_ = false;
}

// ---- Trigger step ----------------------------------------------------------------------------

void PhysicsWorld::Step() {
    Compact();
    keys_.clear();
    if (bruteForce_) FindPairsBrute();
    else FindPairs();
    std::sort(keys_.begin(), keys_.end());
    current_.clear();
    current_.reserve(keys_.size());
    for (uint64_t k : keys_) {
        Collider* a = colliders_[k >> 32];
        Collider* b = colliders_[k & 0xFFFFFFFFu];
        current_.push_back({a, b, a->serial_, b->serial_});
    }

    // Merge with the last step's pairs. A pair whose collider was destroyed or switched off (its Ref is
    // null or its serial changed) just disappears: no exit for it.
    std::vector<Event> events;
    auto stillLive = [](const Pair& p) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        return a && b && a->registered_ && b->registered_ && a->serial_ == p.sa && b->serial_ == p.sb;
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
            if (stillLive(pairs_[i])) events.push_back({pairs_[i], false});
            ++i;
        } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
            events.push_back({current_[j], true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    pairs_.swap(current_);
    if (!events.empty()) Deliver(events);
}

void PhysicsWorld::Gather() {
    const size_t n = colliders_.size();
    shapes_.resize(n);
    triggers_.clear();
    solids_.clear();
    for (size_t i = 0; i < n; ++i) {
        const Collider* c = colliders_[i];
        const WorldShape& shape = c->WorldShapeNow();
        shapes_[i] = &shape;
        (c->isTrigger ? triggers_ : solids_).push_back({shape.bounds, static_cast<uint32_t>(i)});
    }
}

bool PhysicsWorld::Touching(uint32_t i, uint32_t t) const {
    const Collider* a = colliders_[i];
    const Collider* b = colliders_[t];
    if (IgnoresLayers(a->layer(), b->layer())) return false;
    if (!shapes_[i]->bounds.Intersects(shapes_[t]->bounds) || !shapes::Overlap(*shapes_[i], *shapes_[t])) return false;
    // Colliders of one object never report each other.
    return a->gameObject() != b->gameObject();
}

void PhysicsWorld::PlaceTriggers() {
    // Building and tower volumes stand still: most frames the grid of the last one still holds.
    const auto sameBox = [](const Boxed& a, const Boxed& b) {
        return a.bounds.min == b.bounds.min && a.bounds.max == b.bounds.max;
    };
    if (gridValid_ && std::equal(triggers_.begin(), triggers_.end(), placed_.begin(), placed_.end(), sameBox)) return;
    placed_ = triggers_;
    gridValid_ = true;

    // A uniform grid over the triggers only: every collider looks up the cells its box covers, so the
    // cost grows with colliders, never with pairs of colliders.
    all_ = triggers_[0].bounds;
    float meanSize = 0;
    for (const Boxed& t : triggers_) {
        all_.min = glm::min(all_.min, t.bounds.min);
        all_.max = glm::max(all_.max, t.bounds.max);
        Vec3 s = t.bounds.size();
        meanSize += std::max({s.x, s.y, s.z});
    }
    meanSize /= static_cast<float>(triggers_.size());
    Vec3 span = all_.size();
    float cell = std::max({meanSize, std::max({span.x, span.y, span.z}) / kMaxCells, 1e-3f});
    for (int k = 0; k < 3; ++k) {
        dims_[k] = std::clamp(static_cast<int>(std::ceil(span[k] / cell)), 1, kMaxCells);
        inv_[k] = span[k] > 0 ? static_cast<float>(dims_[k]) / span[k] : 0.f;
    }
    const size_t cells = static_cast<size_t>(dims_[0]) * dims_[1] * dims_[2];
    cellStart_.assign(cells + 1, 0);
    std::vector<uint32_t> fill;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
            cellItems_.resize(cellStart_[cells]);
            fill.assign(cellStart_.begin(), cellStart_.end() - 1);
        }
        for (uint32_t k = 0; k < triggers_.size(); ++k) {
            int lo[3], hi[3];
            CellRange(triggers_[k].bounds, lo, hi);
            for (int z = lo[2]; z <= hi[2]; ++z)
                for (int y = lo[1]; y <= hi[1]; ++y)
                    for (int x = lo[0]; x <= hi[0]; ++x) {
                        const size_t ci = CellIndex(x, y, z);
                        if (pass == 0) ++cellStart_[ci + 1];
                        else cellItems_[fill[ci]++] = k;
                    }
        }
    }
}

void PhysicsWorld::CellRange(const Bounds& b, int lo[3], int hi[3]) const {
    for (int k = 0; k < 3; ++k) {
        // Clamped as floats: a huge collider (the ground) would overflow the conversion to int.
        const float top = static_cast<float>(dims_[k] - 1);
        lo[k] = static_cast<int>(std::clamp((b.min[k] - all_.min[k]) * inv_[k], 0.f, top));
        hi[k] = static_cast<int>(std::clamp((b.max[k] - all_.min[k]) * inv_[k], 0.f, top));
    }
}

void PhysicsWorld::FindPairs() {
    Gather();
    if (triggers_.empty()) return;
    PlaceTriggers();

    stamp_.assign(triggers_.size(), kNone);
    for (const Boxed& s : solids_) {
        if (!s.bounds.Intersects(all_)) continue;
        int lo[3], hi[3];
        CellRange(s.bounds, lo, hi);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    const size_t ci = CellIndex(x, y, z);
                    for (uint32_t k = cellStart_[ci]; k < cellStart_[ci + 1]; ++k) {
                        const uint32_t t = cellItems_[k];
                        if (stamp_[t] == s.index) continue;
                        stamp_[t] = s.index;
                        const Boxed& tr = triggers_[t];
                        if (s.bounds.Intersects(tr.bounds) && Touching(s.index, tr.index))
                            keys_.push_back(Key(s.index, tr.index));
                    }
                }
    }
    // Trigger with trigger: the few volumes against each other, the earlier one of a pair testing it.
    for (size_t a = 0; a < triggers_.size(); ++a)
        for (size_t b = a + 1; b < triggers_.size(); ++b)
            if (triggers_[a].bounds.Intersects(triggers_[b].bounds) && Touching(triggers_[a].index, triggers_[b].index))
                keys_.push_back(Key(triggers_[a].index, triggers_[b].index));
}

void PhysicsWorld::FindPairsBrute() {
    Gather();
    const uint32_t n = static_cast<uint32_t>(colliders_.size());
    for (uint32_t i = 0; i < n; ++i)
        for (const Boxed& tr : triggers_) {
            const uint32_t t = tr.index;
            if (t != i && !(colliders_[i]->isTrigger && t < i) && Touching(i, t)) keys_.push_back(Key(i, t));
        }
}

// ---- Callbacks -------------------------------------------------------------------------------

namespace {

bool Usable(const Collider* c, uint64_t serial) {
    return c && c->registered() && c->serial() == serial && !c->gameObject()->IsPendingDestroy();
}

// Calls every enabled component of self's object; stops once either side is destroyed or switched off.
void Send(const Ref<Collider>& selfRef, uint64_t selfSerial, const Ref<Collider>& otherRef,
          uint64_t otherSerial, bool enter) {
    Collider* self = selfRef.get();
    if (!Usable(self, selfSerial) || !Usable(otherRef.get(), otherSerial)) return;
    // The object's components as they stand now (a callback may add or remove some), on the stack for
    // the usual handful.
    const auto& now = self->gameObject()->components();
    constexpr size_t kOnStack = 16;
    Ref<Component> onStack[kOnStack];
    std::vector<Ref<Component>> more(now.size() > kOnStack ? now.size() : 0);
    Ref<Component>* targets = more.empty() ? onStack : more.data();
    const size_t count = now.size();
    for (size_t i = 0; i < count; ++i) targets[i] = now[i].get();
    for (size_t i = 0; i < count; ++i) {
        const Ref<Component>& r = targets[i];
        if (!Usable(selfRef.get(), selfSerial)) return;
        Collider* other = otherRef.get();
        if (!Usable(other, otherSerial)) return;
        Component* c = r.get();
        if (!c || c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}

}  // namespace

void PhysicsWorld::Deliver(const std::vector<Event>& events) {
    for (const Event& e : events) {
        Send(e.pair.a, e.pair.sa, e.pair.b, e.pair.sb, e.enter);
        Send(e.pair.b, e.pair.sb, e.pair.a, e.pair.sa, e.enter);
    }
}

}  // namespace qv
