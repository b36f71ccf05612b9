#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/shapes.h"
#include "platform/physics/sphere_collider.h"

namespace qv {

namespace {
// Grid cells per axis at most; the grid covers only the triggers, so this bounds its memory.
constexpr int kMaxCells = 64;
// Words of trigger bits the grid's cells hold at most (2 MiB).
constexpr size_t kMaxMaskWords = size_t{1} << 18;
constexpr size_t kNotFound = ~size_t{0};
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
    c->slot_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(c);
    serials_.push_back(nextSerial_++);
    shapes_.emplace_back();
    placements_.push_back({.transform = c->transform()});
    kept_.emplace_back();
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    if (c->slot_ < colliders_.size() && colliders_[c->slot_] == c) {
        colliders_[c->slot_] = nullptr;
        placements_[c->slot_].transform = nullptr;
        ++holes_;
    }
}

void PhysicsWorld::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < colliders_.size(); ++r) {
        Collider* c = colliders_[r];
        if (!c) continue;
        c->slot_ = static_cast<uint32_t>(w);
        if (w != r) {
            colliders_[w] = c;
            serials_[w] = serials_[r];
            shapes_[w] = shapes_[r];
            placements_[w] = placements_[r];
            kept_[w] = kept_[r];
        }
        ++w;
    }
    colliders_.resize(w);
    serials_.resize(w);
    shapes_.resize(w);
    placements_.resize(w);
    kept_.resize(w);
    holes_ = 0;
}

size_t PhysicsWorld::Find(uint64_t serial) const {
    // Serials grow with registration and the list keeps that order.
    auto it = std::lower_bound(serials_.begin(), serials_.end(), serial);
    if (it == serials_.end() || *it != serial) return kNotFound;
    const size_t i = static_cast<size_t>(it - serials_.begin());
    return colliders_[i] ? i : kNotFound;
}

void PhysicsWorld::PlaceShape(const Collider& c, const Mat4& m, WorldShape& out, Vec4& turned) {
    if (c.kind_ == WorldShape::Kind::Sphere)
        SphereCollider::Place(m, c.center, static_cast<const SphereCollider&>(c).radius, out, turned);
    else
        BoxCollider::Place(m, c.center, static_cast<const BoxCollider&>(c).size, out);
}

void PhysicsWorld::PlaceSphere(size_t i, const SphereCollider& c) {
    Placement& p = placements_[i];
    const Transform* t = p.transform;
    const Mat4& m = t->localToWorld();
    Vec4 turned;
    SphereCollider::Place(m, c.center, c.radius, shapes_[i], turned);
    p.axesVersion = t->axesVersion();
    p.valid = true;
    p.center = c.center;
    p.radius = c.radius;
    p.placedRadius = shapes_[i].radius;
    p.turned = Vec3(turned);
    p.axisZ = Vec3(m[2]);
    kept_[i] = {.version = t->version(), .valid = true};
}

void PhysicsWorld::Place(size_t i) {
    const Collider& c = *colliders_[i];
    Placement& p = placements_[i];
    Kept& k = kept_[i];
    const Transform* t = p.transform;
    // The shape's own fields, read without a virtual call: the class is known from its kind.
    if (c.kind_ == WorldShape::Kind::Sphere) {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        const bool same = p.valid && p.radius == sphere.radius && p.center == c.center;
        if (same && k.valid && k.version == t->version()) return;
        if (!same || p.axesVersion != t->axesVersion()) return PlaceSphere(i, sphere);
        // Only the position moved: the kept shape follows it.
        WorldShape& shape = shapes_[i];
        shape.center = SphereCollider::MovedCenter(p.turned, p.axisZ, c.center.z, t->PositionOfLocal(t->localPosition()));
        const Vec3 r(shape.radius);
        shape.bounds = {shape.center - r, shape.center + r};
        k.version = t->version();
        return;
    }
    const Vec3& size = static_cast<const BoxCollider&>(c).size;
    if (k.valid && k.version == t->version() && k.size == size && p.center == c.center) return;
    BoxCollider::Place(t->localToWorld(), c.center, size, shapes_[i]);
    p.center = c.center;
    p.valid = true;
    k = {.version = t->version(), .valid = true, .size = size};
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
    serials_.clear();
    shapes_.clear();
    placements_.clear();
    kept_.clear();
    holes_ = 0;
    pairs_.clear();
    nextSerial_ = 1;
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    bruteForce_ = false;
    gridValid_ = false;
}

// ---- Trigger step ----------------------------------------------------------------------------

void PhysicsWorld::Step() {
    // Troops come and go every frame: the lists close their gaps once these are a good part of them.
    if (holes_ * 4 > colliders_.size()) Compact();
    keys_.clear();
    if (bruteForce_) FindPairsBrute();
    else FindPairs();
    current_.resize(keys_.size());
    for (size_t k = 0; k < keys_.size(); ++k)
        current_[k] = {serials_[keys_[k] >> 32], serials_[keys_[k] & 0xFFFFFFFFu]};

    // Merge with the last step's pairs. A pair whose collider was destroyed or switched off (its serial
    // is no longer registered) just disappears: no exit for it.
    events_.clear();
    const auto event = [&](const Pair& p, bool enter) {
        const size_t a = Find(p.sa), b = Find(p.sb);
        if (a == kNotFound || b == kNotFound) return;
        events_.push_back({colliders_[a], colliders_[b], p.sa, p.sb, enter});
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
            event(pairs_[i], false);
            ++i;
        } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
            event(current_[j], true);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    pairs_.swap(current_);
    if (!events_.empty()) Deliver();
}

// Flattened: the few calls of a moving sphere's placement (its world position) are inlined into the loop.
[[gnu::flatten]] void PhysicsWorld::Gather() {
    const size_t n = colliders_.size();
    triggers_.clear();
    solidBoxes_.clear();
    // Written in place, then cut to the spheres listed.
    spheres_.resize(n);
    SolidSphere* out = spheres_.data();
    // The colliders and transforms are spread over the heap: ask for those a few places ahead while
    // this one is placed.
    // The placement records are asked for further ahead, as the transform's address is read there.
    constexpr size_t kAhead = 12;
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(&placements_[i + 2 * kAhead]);
        if (i + kAhead < n && colliders_[i + kAhead]) {
            // The collider's own line (its centre to the shape's size) and the transform's first (its
            // move); a moving sphere does not read the world matrix.
            __builtin_prefetch(&colliders_[i + kAhead]->center);
            __builtin_prefetch(placements_[i + kAhead].transform);
        }
        // Half as far ahead the transform's line is in, and with it the address of its object's line
        // (a solid's layer).
        if (i + kAhead / 2 < n)
            if (const Transform* t = placements_[i + kAhead / 2].transform) __builtin_prefetch(&t->gameObject()->layer);
        const Collider* c = colliders_[i];
        if (!c) continue;
        if (c->isTrigger || c->kind_ != WorldShape::Kind::Sphere) {
            Place(i);
            (c->isTrigger ? triggers_ : solidBoxes_).push_back(static_cast<uint32_t>(i));
            continue;
        }
        // A solid sphere (a troop): placed for the search, its kept shape left for the queries.
        const auto& sphere = static_cast<const SphereCollider&>(*c);
        const Placement& p = placements_[i];
        const Transform* t = p.transform;
        // The layer as the object has it now: nothing runs between here and the callbacks.
        const int layer = t->gameObject()->layer;
        if (p.valid && p.axesVersion == t->axesVersion() && p.radius == sphere.radius && p.center == c->center) {
            *out++ = {SphereCollider::MovedCenter(p.turned, p.axisZ, c->center.z, t->PositionOfLocal(t->localPosition())),
                      p.placedRadius, t, layer, static_cast<uint32_t>(i), p.cell};
        } else {
            PlaceSphere(i, sphere);
            *out++ = {shapes_[i].center, shapes_[i].radius, t, layer, static_cast<uint32_t>(i), p.cell};
        }
    }
    spheres_.resize(static_cast<size_t>(out - spheres_.data()));
}

bool PhysicsWorld::Touching(uint32_t i, uint32_t t) const {
    // The kept shapes first: the objects are reached only for pairs that touch.
    if (!shapes_[i].bounds.Intersects(shapes_[t].bounds) || !shapes::Overlap(shapes_[i], shapes_[t])) return false;
    // Colliders of one object never report each other.
    if (placements_[i].transform == placements_[t].transform) return false;
    return !IgnoresLayers(colliders_[i]->layer(), colliders_[t]->layer());
}

void PhysicsWorld::PlaceTriggers() {
    // Building and tower volumes stand still: most frames the grid of the last one still holds.
    const auto sameBox = [&](uint32_t t, const Bounds& b) {
        const Bounds& a = shapes_[t].bounds;
        return a.min == b.min && a.max == b.max;
    };
    if (gridValid_ && std::equal(triggers_.begin(), triggers_.end(), placed_.begin(), placed_.end(), sameBox)) return;
    placed_.resize(triggers_.size());
    for (size_t k = 0; k < triggers_.size(); ++k) placed_[k] = shapes_[triggers_[k]].bounds;
    gridValid_ = true;
    // The volumes whose boxes meet, in order: only these can touch while the boxes stay.
    nearTriggers_.clear();
    for (uint32_t a = 0; a < placed_.size(); ++a)
        for (uint32_t b = a + 1; b < placed_.size(); ++b)
            if (placed_[a].Intersects(placed_[b])) nearTriggers_.push_back({a, b});

    // A uniform grid over the triggers only: every collider looks up the cells its box covers, so the
    // cost grows with colliders, never with pairs of colliders.
    Bounds all = placed_[0];
    float meanSize = 0;
    for (const Bounds& t : placed_) {
        all.min = glm::min(all.min, t.min);
        all.max = glm::max(all.max, t.max);
        Vec3 s = t.size();
        meanSize += std::max({s.x, s.y, s.z});
    }
    meanSize /= static_cast<float>(placed_.size());
    Vec3 span = all.size();
    // Each cell holds a bit per trigger; a coarser grid keeps the masks within bounds when the triggers
    // are many.
    words_ = (placed_.size() + 63) / 64;
    float cell = std::max({meanSize, std::max({span.x, span.y, span.z}) / kMaxCells, 1e-3f});
    size_t cells = 0;
    frame_.all = all;
    for (;; cell *= 1.5f) {
        for (int k = 0; k < 3; ++k) {
            dims_[k] = std::clamp(static_cast<int>(std::ceil(span[k] / cell)), 1, kMaxCells);
            frame_.inv[k] = span[k] > 0 ? static_cast<float>(dims_[k]) / span[k] : 0.f;
            frame_.top[k] = static_cast<float>(dims_[k] - 1);
        }
        cells = static_cast<size_t>(dims_[0]) * dims_[1] * dims_[2];
        if (cells * words_ <= kMaxMaskWords || cells == 1) break;
    }
    // The cells' edges, found by halving over the floats in their order: CellRange's arithmetic decides
    // them, so a box between two edges lies in that one cell to the bit.
    const auto key = [](float f) {
        const uint32_t b = std::bit_cast<uint32_t>(f);
        return b >> 31 ? ~b : b | 0x80000000u;
    };
    const auto value = [](uint32_t k) { return std::bit_cast<float>(k >> 31 ? k & 0x7FFFFFFFu : ~k); };
    for (int k = 0; k < 3; ++k) {
        std::vector<float>& e = edges_[k];
        e.assign(static_cast<size_t>(dims_[k]) + 1, -INFINITY);
        e.back() = INFINITY;
        for (int c = 1; c < dims_[k]; ++c) {
            uint32_t below = key(-INFINITY), at = key(INFINITY);
            while (at - below > 1) {
                const uint32_t mid = below + (at - below) / 2;
                if (Cell((value(mid) - frame_.all.min[k]) * frame_.inv[k], frame_.top[k]) >= c) at = mid;
                else below = mid;
            }
            e[static_cast<size_t>(c)] = value(at);
        }
    }
    cellMask_.assign(cells * words_, 0);
    for (size_t k = 0; k < placed_.size(); ++k) {
        int lo[3], hi[3];
        CellRange(frame_, placed_[k], lo, hi);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x)
                    cellMask_[CellIndex(x, y, z) * words_ + k / 64] |= uint64_t{1} << (k % 64);
    }
}

void PhysicsWorld::SearchKept(uint32_t s) {
    const Bounds& box = shapes_[s].bounds;
    if (!box.Intersects(frame_.all)) return;
    int lo[3], hi[3];
    CellRange(frame_, box, lo, hi);
    const size_t words = words_;
    const size_t cells = static_cast<size_t>(hi[0] - lo[0] + 1) * static_cast<size_t>(hi[1] - lo[1] + 1) *
                         static_cast<size_t>(hi[2] - lo[2] + 1);
    if (cells * words >= triggers_.size()) {
        // A box over much of the grid (the ground): every trigger is as near, and the box test below
        // finds the same ones as the cells would.
        std::fill(near_.begin(), near_.end(), ~uint64_t{0});
        if (const size_t rest = triggers_.size() % 64) near_.back() = (uint64_t{1} << rest) - 1;
    } else {
        std::fill(near_.begin(), near_.end(), 0);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    const uint64_t* m = cellMask_.data() + CellIndex(x, y, z) * words;
                    for (size_t w = 0; w < words; ++w) near_[w] |= m[w];
                }
    }
    // As Touching, the cheap tests first: the ground lies under every volume, on a layer they ignore.
    const int layer = colliders_[s]->layer();
    const Transform* own = placements_[s].transform;
    const WorldShape& shape = shapes_[s];
    for (size_t w = 0; w < words; ++w)
        for (uint64_t bits = near_[w]; bits; bits &= bits - 1) {
            const uint32_t k = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
            const Volume& v = volumes_[k];
            if (v.transform == own || IgnoresLayers(layer, v.layer) || !shape.bounds.Intersects(v.bounds) ||
                !shapes::Overlap(shape, shapes_[v.slot]))
                continue;
            AddPair(s, k);
        }
}

template <bool kOneWord>
void PhysicsWorld::SearchSpheres(const SolidSphere* from, const SolidSphere* to) {
    // Read through locals: the compiler cannot tell the lists' storage from the keys it appends.
    const Volume* volumes = volumes_.data();
    const uint64_t* cellMask = cellMask_.data();
    const size_t words = kOneWord ? 1 : words_;
    const Frame frame = frame_;
    const size_t dimX = static_cast<size_t>(dims_[0]), dimY = static_cast<size_t>(dims_[1]);
    const size_t dimZ = static_cast<size_t>(dims_[2]), dimXY = dimX * dimY;
    const float *ex = edges_[0].data(), *ey = edges_[1].data(), *ez = edges_[2].data();
    uint64_t* near = near_.data();
    for (const SolidSphere* sp = from; sp != to; ++sp) {
        const Vec3 r(sp->radius);
        const Bounds box{sp->center - r, sp->center + r};
        // A small sphere mostly lies in the one cell it lay in at the last step: between that cell's
        // edges, CellRange would put it there and nowhere else.
        const uint32_t cx = sp->cell & 63, cy = sp->cell >> 6 & 63, cz = sp->cell >> 12;
        const uint64_t* bitsOf = cellMask + (cz * dimXY + cy * dimX + cx) * words;
        if (!((cx < dimX) & (cy < dimY) & (cz < dimZ)) ||
            !((box.min.x >= ex[cx]) & (box.max.x < ex[cx + 1]) & (box.min.y >= ey[cy]) & (box.max.y < ey[cy + 1]) &
              (box.min.z >= ez[cz]) & (box.max.z < ez[cz + 1]))) {
            // Bounds::Intersects, and the cells, without a branch each.
            if (!((box.min.x <= frame.all.max.x) & (box.max.x >= frame.all.min.x) & (box.min.y <= frame.all.max.y) &
                  (box.max.y >= frame.all.min.y) & (box.min.z <= frame.all.max.z) & (box.max.z >= frame.all.min.z)))
                continue;
            int lo[3], hi[3];
            CellRange(frame, box, lo, hi);
            if ((lo[0] == hi[0]) & (lo[1] == hi[1]) & (lo[2] == hi[2])) {
                placements_[sp->slot].cell = Packed(lo);
                bitsOf = cellMask + (static_cast<size_t>(lo[2]) * dimXY + static_cast<size_t>(lo[1]) * dimX +
                                     static_cast<size_t>(lo[0])) * words;
            } else {
                std::fill(near, near + words, 0);
                for (int z = lo[2]; z <= hi[2]; ++z)
                    for (int y = lo[1]; y <= hi[1]; ++y)
                        for (int x = lo[0]; x <= hi[0]; ++x) {
                            const uint64_t* m = cellMask + CellIndex(x, y, z) * words;
                            for (size_t w = 0; w < words; ++w) near[w] |= m[w];
                        }
                bitsOf = near;
            }
        }
        for (size_t w = 0; w < words; ++w)
            for (uint64_t bits = bitsOf[w]; bits; bits &= bits - 1) {
                const uint32_t k = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
                const Volume& v = volumes[k];
                // As Touching tests a sphere and a kept shape, without reaching the objects first. With
                // a sphere both tests are made, and one branch taken on both.
                const Bounds& b = v.bounds;
                bool touch = (box.min.x <= b.max.x) & (box.max.x >= b.min.x) & (box.min.y <= b.max.y) &
                             (box.max.y >= b.min.y) & (box.min.z <= b.max.z) & (box.max.z >= b.min.z);
                if (v.sphere) {
                    const Vec3 d = v.center - sp->center;
                    const float rr = v.radius + sp->radius;
                    touch &= glm::dot(d, d) <= rr * rr;
                } else {
                    touch = touch && shapes::OverlapSphere(shapes_[v.slot], sp->center, sp->radius);
                }
                if (!touch) continue;
                if (sp->transform == v.transform || IgnoresLayers(sp->layer, v.layer)) continue;
                AddPair(sp->slot, k);
            }
    }
}

void PhysicsWorld::SearchSpheres(const SolidSphere* from, const SolidSphere* to) {
    if (words_ == 1) SearchSpheres<true>(from, to);
    else SearchSpheres<false>(from, to);
}

void PhysicsWorld::FindPairs() {
    Gather();
    if (triggers_.empty()) return;
    PlaceTriggers();

    // The pairs come out in order without a sort. A solid's pairs with later triggers come solid by
    // solid, each solid's in trigger order: in order already. Its pairs with earlier triggers are in
    // order within each trigger, so a count per trigger puts them in place.
    const uint32_t triggerCount = static_cast<uint32_t>(triggers_.size());
    solidFirst_.clear();
    triggerFirst_.clear();
    perTrigger_.assign(triggerCount + 1, 0);
    near_.resize(words_);

    // The triggers as the search reads them; nothing runs between here and the callbacks, so their
    // layers hold for the step.
    volumes_.resize(triggerCount);
    for (uint32_t k = 0; k < triggerCount; ++k) {
        const uint32_t t = triggers_[k];
        const WorldShape& shape = shapes_[t];
        volumes_[k] = {.bounds = shape.bounds,
                       .center = shape.center,
                       .radius = shape.radius,
                       .sphere = shape.kind == WorldShape::Kind::Sphere,
                       .layer = colliders_[t]->layer(),
                       .transform = placements_[t].transform,
                       .slot = t};
    }

    // The solids in registration order: the spheres, with the few kept solids (boxes) among them.
    const SolidSphere* sp = spheres_.data();
    const SolidSphere* const spEnd = sp + spheres_.size();
    for (const uint32_t b : solidBoxes_) {
        const SolidSphere* upTo = sp;
        while (upTo != spEnd && upTo->slot < b) ++upTo;
        SearchSpheres(sp, upTo);
        sp = upTo;
        SearchKept(b);
    }
    SearchSpheres(sp, spEnd);

    // Trigger with trigger: the few volumes against each other, the earlier one of a pair testing it,
    // in order too.
    bothTriggers_.clear();
    for (const auto& [a, b] : nearTriggers_)
        if (Touching(triggers_[a], triggers_[b])) bothTriggers_.push_back(Key(triggers_[a], triggers_[b]));

    for (uint32_t k = 0; k < triggerCount; ++k) perTrigger_[k + 1] += perTrigger_[k];
    byTrigger_.resize(triggerFirst_.size());
    for (const auto& [key, k] : triggerFirst_) byTrigger_[perTrigger_[k]++] = key;
    merged_.resize(solidFirst_.size() + byTrigger_.size());
    std::merge(solidFirst_.begin(), solidFirst_.end(), byTrigger_.begin(), byTrigger_.end(), merged_.begin());
    keys_.resize(merged_.size() + bothTriggers_.size());
    std::merge(merged_.begin(), merged_.end(), bothTriggers_.begin(), bothTriggers_.end(), keys_.begin());
}

void PhysicsWorld::FindPairsBrute() {
    Gather();
    // Every collider against every trigger through the kept shapes, brought up to date.
    for (const SolidSphere& s : spheres_) Place(s.slot);
    const uint32_t n = static_cast<uint32_t>(colliders_.size());
    for (uint32_t i = 0; i < n; ++i) {
        if (!colliders_[i]) continue;
        const bool trigger = colliders_[i]->isTrigger;
        for (const uint32_t t : triggers_)
            if (t != i && !(trigger && t < i) && Touching(i, t)) keys_.push_back(Key(i, t));
    }
    std::sort(keys_.begin(), keys_.end());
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

void PhysicsWorld::Deliver() {
    // The events are the world's own scratch: a callback that reaches the world (a query, a new
    // collider) never touches them.
    for (const Event& e : events_) {
        Send(e.a, e.sa, e.b, e.sb, e.enter);
        Send(e.b, e.sb, e.a, e.sa, e.enter);
    }
}

}  // namespace qv
