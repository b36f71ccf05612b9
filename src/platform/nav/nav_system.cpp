#include "platform/nav/nav_system.h"

#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace qv {

NavSystem& NavSystem::Get() {
    static NavSystem* s = [] {
        auto* p = new NavSystem();
        Engine::Get().RegisterSystem(Phase::Navigation, p);
        return p;
    }();
    return *s;
}

void NavSystem::Add(NavMeshAgent* a) {
    if (a->registered_) return;
    a->registered_ = true;
    a->slot_ = static_cast<uint32_t>(agents_.size());
    agents_.push_back(a);
}

void NavSystem::Remove(NavMeshAgent* a) {
    if (!a->registered_) return;
    a->registered_ = false;
    if (a->slot_ < agents_.size() && agents_[a->slot_] == a) {
        agents_[a->slot_] = nullptr;
        holes_ = true;
    }
}

size_t NavSystem::agentCount() const {
    size_t n = 0;
    for (NavMeshAgent* a : agents_) n += a != nullptr;
    return n;
}

void NavSystem::Step() {
    const float dt = Time::deltaTime();
    const size_t n = agents_.size();
    // The agents lie all over the heap: the lines a step reads are asked for a few agents ahead (the
    // agent's own three, then, once those are in, its follower's and its transform's, then the list
    // of the transform's children and the children, whose flags a move marks), so the waits overlap.
    constexpr size_t kAgent = 8, kTransform = 4, kChildList = 2, kChildren = 1;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAgent < n)
            if (const NavMeshAgent* f = agents_[i + kAgent]) {
                __builtin_prefetch(&f->speed);
                __builtin_prefetch(&f->transform_);
                __builtin_prefetch(&f->wp_);
            }
        if (i + kTransform < n)
            if (const NavMeshAgent* f = agents_[i + kTransform]) {
                if (f->follower_) __builtin_prefetch(f->follower_);
                if (f->walking_) {
                    const char* t = reinterpret_cast<const char*>(f->transform_);
                    __builtin_prefetch(t);
                    __builtin_prefetch(t + 64);
                }
            }
        if (i + kChildList < n)
            if (const NavMeshAgent* f = agents_[i + kChildList]; f && f->walking_)
                __builtin_prefetch(f->transform_->children().data());
        if (i + kChildren < n)
            if (const NavMeshAgent* f = agents_[i + kChildren]; f && f->walking_)
                for (const Transform* c : f->transform_->children()) {
                    // The flags lie in its first 64 bytes, on one line or two.
                    __builtin_prefetch(c);
                    __builtin_prefetch(reinterpret_cast<const char*>(c) + 63);
                }
        if (NavMeshAgent* a = agents_[i]) {
            if (a->follower_) a->follower_->BeforeStep(a->velocity_, a->transform_);
            a->Step(dt);
        }
    }
    if (holes_) {
        size_t w = 0;
        for (NavMeshAgent* a : agents_) {
            if (!a) continue;
            a->slot_ = static_cast<uint32_t>(w);
            agents_[w++] = a;
        }
        agents_.resize(w);
        holes_ = false;
    }
}

void NavSystem::Reset() {
    for (NavMeshAgent* a : agents_)
        if (a) a->registered_ = false;
    agents_.clear();
    holes_ = false;
    NavMesh::Clear();
}

}  // namespace qv
