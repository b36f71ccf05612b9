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
    isTrigger_.resize(n);
    layers_.resize(n);
    triggers_.clear();
    for (size_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        shapes_[i] = &c->WorldShapeNow();
        isTrigger_[i] = c->isTrigger;
        layers_[i] = c->layer();
        if (c->isTrigger) triggers_.push_back(static_cast<uint32_t>(i));
    }
}

bool PhysicsWorld::Touching(uint32_t i, uint32_t t) const {
    if (IgnoresLayers(layers_[i], layers_[t])) return false;
    if (!shapes_[i]->bounds.Intersects(shapes_[t]->bounds) || !shapes::Overlap(*shapes_[i], *shapes_[t])) return false;
    // Colliders of one object never report each other.
    return colliders_[i]->gameObject() != colliders_[t]->gameObject();
}

void PhysicsWorld::FindPairs() {
    Gather();
    const size_t n = colliders_.size();
    if (triggers_.empty()) return;

    // A uniform grid over the triggers only: every collider looks up the cells its box covers, so the
    // cost grows with colliders, never with pairs of colliders.
    Bounds all = shapes_[triggers_[0]]->bounds;
    float meanSize = 0;
    for (uint32_t t : triggers_) {
        const Bounds& b = shapes_[t]->bounds;
        all.min = glm::min(all.min, b.min);
        all.max = glm::max(all.max, b.max);
        Vec3 s = b.size();
        meanSize += std::max({s.x, s.y, s.z});
    }
    meanSize /= static_cast<float>(triggers_.size());
    Vec3 span = all.size();
    float cell = std::max({meanSize, std::max({span.x, span.y, span.z}) / kMaxCells, 1e-3f});
    int dims[3];
    Vec3 inv;
    for (int k = 0; k < 3; ++k) {
        dims[k] = std::clamp(static_cast<int>(std::ceil(span[k] / cell)), 1, kMaxCells);
        inv[k] = span[k] > 0 ? static_cast<float>(dims[k]) / span[k] : 0.f;
    }
    auto cellRange = [&](const Bounds& b, int lo[3], int hi[3]) {
        for (int k = 0; k < 3; ++k) {
            // Clamped as floats: a huge collider (the ground) would overflow the conversion to int.
            const float top = static_cast<float>(dims[k] - 1);
            lo[k] = static_cast<int>(std::clamp((b.min[k] - all.min[k]) * inv[k], 0.f, top));
            hi[k] = static_cast<int>(std::clamp((b.max[k] - all.min[k]) * inv[k], 0.f, top));
        }
    };
    const size_t cells = static_cast<size_t>(dims[0]) * dims[1] * dims[2];
    cellStart_.assign(cells + 1, 0);
    auto cellIndex = [&](int x, int y, int z) { return (static_cast<size_t>(z) * dims[1] + y) * dims[0] + x; };
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
            cellItems_.resize(cellStart_[cells]);
        }
        std::vector<uint32_t> fill;
        if (pass == 1) fill.assign(cellStart_.begin(), cellStart_.end() - 1);
        for (uint32_t t : triggers_) {
            int lo[3], hi[3];
            cellRange(shapes_[t]->bounds, lo, hi);
            for (int z = lo[2]; z <= hi[2]; ++z)
                for (int y = lo[1]; y <= hi[1]; ++y)
                    for (int x = lo[0]; x <= hi[0]; ++x) {
                        size_t ci = cellIndex(x, y, z);
                        if (pass == 0) ++cellStart_[ci + 1];
                        else cellItems_[fill[ci]++] = t;
                    }
        }
    }

    stamp_.assign(n, kNone);
    for (size_t i = 0; i < n; ++i) {
        const Bounds& b = shapes_[i]->bounds;
        if (!b.Intersects(all)) continue;
        int lo[3], hi[3];
        cellRange(b, lo, hi);
        const uint32_t self = static_cast<uint32_t>(i);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    size_t ci = cellIndex(x, y, z);
                    for (uint32_t k = cellStart_[ci]; k < cellStart_[ci + 1]; ++k) {
                        uint32_t t = cellItems_[k];
                        if (t == self || stamp_[t] == self) continue;
                        stamp_[t] = self;
                        // Two triggers: the earlier one's lookup reports the pair.
                        if (isTrigger_[i] && t < self) continue;
                        if (Touching(self, t)) keys_.push_back(Key(self, t));
                    }
                }
    }
}

void PhysicsWorld::FindPairsBrute() {
    Gather();
    const uint32_t n = static_cast<uint32_t>(colliders_.size());
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t t : triggers_)
            if (t != i && !(isTrigger_[i] && t < i) && Touching(i, t)) keys_.push_back(Key(i, t));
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
    std::vector<Ref<Component>> targets;
    for (auto& c : self->gameObject()->components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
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
