#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/time.h"

namespace qv {

Engine::Engine() { MainThread::Adopt(); }

void Engine::RegisterSystem(Phase phase, System* system) {
    System*& place = systems_[static_cast<int>(phase)];
    assert(!place || place == system);  // one service a place: a new service needs a Phase of its own
    if (!place) place = system;
}

bool Engine::IsRegistered(const System* system) const {
    return system && std::find(std::begin(systems_), std::end(systems_), system) != std::end(systems_);
}

// ---- Frame ---------------------------------------------------------------------------------

void Engine::Step(double realDt) {
    auto run = [this](Phase p) {
        if (System* s = systems_[static_cast<int>(p)]) s->Step();
    };
    Time::Advance(realDt);
    run(Phase::Input);
    run(Phase::Pointer);
    // Outside callbacks (SDK events, finished requests) land here, before any component of this frame.
    MainThread::Drain();
    RunStarts();
    RunPass(kUpdateList, [](Component* c) { c->Update(); });
    run(Phase::Routines);
    run(Phase::Tweens);
    run(Phase::Navigation);
    run(Phase::Triggers);
    RunPass(kLateList, [](Component* c) { c->LateUpdate(); });
    Sweep();
    run(Phase::SceneLoad);
    run(Phase::Render);
}

template <class F>
void Engine::RunPass(int list, F&& f) {
    // Components added by this pass wait for their Start, so the walk stops at the pass's own end.
    ++passDepth_;
    const std::vector<Component*>& items = lists_[list].items;
    const size_t n = items.size();
    // Thousands of troops' components lie in as many blocks: each one's first line, then (once that
    // is in) its owner's, is asked for a few items ahead, so the waits overlap.
    constexpr size_t kComponent = 12, kOwner = 6;
    for (size_t i = 0; i < n; ++i) {
        if (i + kComponent < n)
            if (const Component* ahead = items[i + kComponent]) __builtin_prefetch(ahead);
        if (i + kOwner < n)
            if (const Component* ahead = items[i + kOwner]) __builtin_prefetch(ahead->owner_);
        Component* c = items[i];
        if (c && c->started_ && c->enabled_ && !c->removed_ && c->owner_->activeInHierarchy_ &&
            !c->owner_->pendingDestroy_)
            f(c);
    }
    --passDepth_;
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    const auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(batch.begin(), batch.end(), byOrder);
    startBatch_ = &batch;
    startLimit_ = nextOrder_;
    // Components may be destroyed by an earlier Start of this batch: their pointers stay valid until
    // the sweep, and removed_/pendingDestroy_ tell.
    for (size_t i = 0; i < batch.size(); ++i) {
        startAt_ = i;
        Component* c = batch[i];
        c->queuedStart_ = false;
        if (c->removed_ || c->owner_->pendingDestroy_ || c->started_) continue;
        // One that cannot start yet is queued again when it is first enabled on an active object.
        if (c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_) {
            c->started_ = true;
            c->Start();
        }
    }
    startBatch_ = nullptr;
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->queuedStart_) return;
    c->queuedStart_ = true;
    if (startBatch_ && c->order_ < startLimit_ && c->order_ > (*startBatch_)[startAt_]->order_) {
        auto& batch = *startBatch_;
        const auto at = std::upper_bound(batch.begin() + static_cast<long>(startAt_) + 1, batch.end(), c,
                                         [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        batch.insert(at, c);
        return;
    }
    pendingStart_.push_back(c);
}

void Engine::Unlist(Component* c) {
    for (int k = 0; k < kListCount; ++k) {
        uint32_t& slot = c->slots_[k];
        if (slot == ~0u) continue;
        ComponentList& l = lists_[k];
        if (slot < l.items.size() && l.items[slot] == c) {
            l.items[slot] = nullptr;
            ++l.holes;
        }
        slot = ~0u;
    }
}

void Engine::CompactLists() {
    if (passDepth_ > 0) return;
    for (int k = 0; k < kListCount; ++k) {
        ComponentList& l = lists_[k];
        // Amortized: a list is walked again only once a quarter of it is holes.
        if (l.holes == 0 || l.holes * 4 < l.items.size()) continue;
        size_t w = 0;
        for (Component* c : l.items) {
            if (!c) continue;
            c->slots_[k] = static_cast<uint32_t>(w);
            l.items[w++] = c;
        }
        l.items.resize(w);
        l.holes = 0;
    }
}

// ---- Life cycle ------------------------------------------------------------------------------

void Engine::OnAttach(Component* c) {
    c->order_ = nextOrder_++;
    const auto add = [this, c](int k) {
        c->slots_[k] = static_cast<uint32_t>(lists_[k].items.size());
        lists_[k].items.push_back(c);
    };
    add(kAllList);
    if (c->passes_ & kUpdatePass) add(kUpdateList);
    if (c->passes_ & kLateUpdatePass) add(kLateList);
    QueueStart(c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy_) AwakeAndEnable(c);
}

void Engine::AwakeAndEnable(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // An object that destroyed itself in Awake (a second survivor) is never enabled.
    if (c->enabled_ && !c->removed_ && !c->owner_->pendingDestroy_ && c->owner_->activeInHierarchy_ &&
        !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
    }
    if (c->awoken_ && c->enabled_ && !c->removed_ && !c->owner_->pendingDestroy_ && c->owner_->activeInHierarchy_)
        QueueStart(c);
}

void Engine::EnableComponent(Component* c) {
    if (buildDepth_ > 0 && !c->awoken_) return;
    AwakeAndEnable(c);
}

void Engine::DisableComponent(Component* c) {
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::OnActiveChanged(GameObject* go, bool nowActive) {
    go->LayoutTouched();
    // Iterate by index: a callback may add components to this object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->removed_) continue;
        if (nowActive) {
            if (buildDepth_ > 0 && !c->awoken_) continue;  // the build scope wakes it
            AwakeAndEnable(c);
        } else {
            DisableComponent(c);
        }
    }
}

Engine::BuildScope::BuildScope() { ++Engine::Get().buildDepth_; }

Engine::BuildScope::~BuildScope() {
    Engine& e = Engine::Get();
    if (--e.buildDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(e.pendingAwake_);
    for (Component* c : batch)
        if (!c->removed_ && !c->owner_->pendingDestroy_ && c->owner_->activeInHierarchy_) e.AwakeAndEnable(c);
}

void Engine::LayoutChangedAt(const Transform* t) {
    ++layoutVersion_;
    for (; t; t = t->parent_) t->layoutChangedAt_ = layoutVersion_;
}

// ---- Destroy -------------------------------------------------------------------------------

void Engine::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0) {
        delayed_.push_back({obj->handle(), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (obj->pendingDestroy_) return;
    if (auto* c = dynamic_cast<Component*>(obj)) {
        c->removed_ = true;
        if (c->owner_) c->owner_->LayoutTouched();
    } else if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->LayoutTouched();
    }
    obj->pendingDestroy_ = true;
    destroyQueue_.push_back(obj->handle());
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->freed_) return;
    obj->pendingDestroy_ = true;
    FreeSubtree(obj);
    FlushGraveyard();
}

void Engine::Sweep() {
    if (!delayed_.empty()) {
        double now = Time::timeAsDouble();
        for (size_t i = 0; i < delayed_.size();) {
            if (delayed_[i].due <= now + 1e-9) {
                Object* o = HandleTable::Get(delayed_[i].h);
                delayed_[i] = delayed_.back();
                delayed_.pop_back();
                if (o) Destroy(o);
            } else {
                ++i;
            }
        }
    }
    // OnDestroy may destroy more; bounded so a cycle of re-creation cannot hang the frame.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds && !destroyQueue_.empty(); ++round) {
        std::vector<Handle> queue;
        queue.swap(destroyQueue_);
        for (Handle h : queue) {
            Object* o = HandleTable::Get(h);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (!go->freed_) FreeSubtree(go);
            }
            else if (auto* c = dynamic_cast<Component*>(o)) FreeComponent(c);
        }
    }
    if (!destroyQueue_.empty()) {
        // OnDestroy that keeps destroying what it creates: a programmer error. The rest waits a frame.
        QV_LOG_ERROR("destroy: OnDestroy callbacks still queue destroys after %d rounds; %zu wait for the next frame",
                     kRounds, destroyQueue_.size());
        assert(false && "OnDestroy keeps queueing destroys");
    }
    FlushGraveyard();
}

void Engine::FlushGraveyard() {
    if (!sweepCompact_ && graveyard_.empty()) return;
    sweepCompact_ = false;
    // The component lists lost theirs as they went; the start and wake queues are short.
    CompactLists();
    auto dead = [](Component* c) { return c == nullptr || c->removed_; };
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead), pendingAwake_.end());
    if (graveyard_.empty()) return;
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [](GameObject* g) { return g->pendingDestroy_ && g->freed_; }),
                 roots_.end());
    std::vector<GameObject*> doomed;
    doomed.swap(graveyard_);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) delete *it;
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Engine::FreeComponent(Component* c) {
    c->removed_ = true;
    c->owner_->LayoutTouched();
    DisableComponent(c);
    if (c->awoken_) c->OnDestroy();
    for (System* s : systems_)
        if (s) s->OnComponentDestroyed(c);
    GameObject* go = c->owner_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    Unlist(c);
    for (auto& p : pendingStart_)
        if (p == c) p = nullptr;
    for (auto& p : pendingAwake_)
        if (p == c) p = nullptr;
    sweepCompact_ = true;
    if (it != list.end()) list.erase(it);  // frees it
}

void Engine::FreeSubtree(GameObject* root) {
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* g : all) {
        g->pendingDestroy_ = true;
        g->LayoutTouched();
    }
    // Callbacks first, while the whole subtree is still intact.
    for (GameObject* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            DisableComponent(c);
        }
    }
    for (GameObject* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_ && !c->removed_) {
                c->removed_ = true;
                c->OnDestroy();
            }
            c->removed_ = true;
            Unlist(c);
        }
        for (System* s : systems_)
            if (s) s->OnObjectDestroyed(g);
    }
    // Detach the subtree from its parent now; a dying root stays in the roots (skipped as pending
    // destroy) until the graveyard is flushed, so callbacks that walk the roots never meet freed memory.
    Transform* t = root->transform();
    if (t->parent_) {
        auto& v = t->parent_->children_;
        v.erase(std::find(v.begin(), v.end(), t));
        t->parent_ = nullptr;
    }
    root->freed_ = true;
    for (GameObject* g : all) graveyard_.push_back(g);
    sweepCompact_ = true;
}

// ---- Scenes --------------------------------------------------------------------------------

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->transform()->root()->gameObject();
    root->scene_ = kSurvivorScene;
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* g : all) g->scene_ = kSurvivorScene;
}

void Engine::UnloadSceneObjects(int scene) {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (r->scene_ == scene && !r->freed_) doomed.push_back(r);
    for (GameObject* r : doomed) {
        r->pendingDestroy_ = true;
        FreeSubtree(r);
    }
    // Queued handles of freed objects read null and are skipped at the next sweep.
    FlushGraveyard();
}

// ---- Notices -------------------------------------------------------------------------------

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
    ++passDepth_;
    const std::vector<Component*>& items = lists_[kAllList].items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (c && c->awoken_ && c->enabled_ && !c->removed_ && c->owner_->activeInHierarchy_) f(c);
    }
    --passDepth_;
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    ForEachLiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    ForEachLiveComponent([&](Component* c) { c->OnApplicationQuit(); });
}

void Engine::Reset() {
    for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
        std::vector<GameObject*> all = roots_;
        for (GameObject* r : all) {
            if (r->freed_) continue;
            r->pendingDestroy_ = true;
            FreeSubtree(r);
        }
        FlushGraveyard();
    }
    for (ComponentList& l : lists_) l = {};
    passDepth_ = 0;
    pendingStart_.clear();
    pendingAwake_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    sweepCompact_ = false;
    buildDepth_ = 0;
    activeScene_ = 0;
    LayoutChanged();
    for (System* s : systems_)
        if (s) s->Reset();
    MainThread::Clear();
    Time::Reset();
}

}  // namespace qv
