#pragma once
// The frame loop and the object registry. The order of one frame is written once, in Engine::Step.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace qv {

/// The places of the frame for engine services, in the order Engine::Step runs them (see there for
/// the whole frame). Each service has a place of its own, so none depends on which was used first:
/// Input turns device events into this frame's state, Pointer routes that state to the interface.
enum class Phase { Input, Pointer, Routines, Tweens, Navigation, Triggers, SceneLoad, Render, Count };

/// An engine service stepped at one phase of every frame.
class System {
public:
    virtual ~System() = default;
    virtual void Step() {}
    /// Drops all state (tests and full restarts).
    virtual void Reset() {}
    /// Called at the destroy sweep for every object of a dying subtree, before it is freed.
    virtual void OnObjectDestroyed(GameObject* /*obj*/) {}
    /// Called for a component removed on its own (not with its object).
    virtual void OnComponentDestroyed(Component* /*c*/) {}
};

class Engine {
public:
    /// Inline: the frame's code asks for it at every turn.
    static Engine& Get() {
        static Engine engine;
        return engine;
    }

    /// One frame of realDt seconds: input -> pointer routing -> work posted from other threads
    /// (MainThread) -> Start of new components -> Update -> routines and delayed calls -> tweens ->
    /// navigation agents -> triggers -> LateUpdate -> deferred destroys -> scene loads -> render.
    void Step(double realDt);

    /// Services register once, on first use, at their own place of the frame (one service a place).
    void RegisterSystem(Phase phase, System* system);
    bool IsRegistered(const System* system) const;

    /// Deferred destroy of an object (with its subtree) or a component; delay in game seconds.
    void Destroy(Object* obj, float delaySeconds = 0);
    /// Destroys now: scene unloads and tests only.
    void DestroyImmediate(GameObject* obj);

    /// Moves a root object to the set that survives scene loads.
    void DontDestroyOnLoad(GameObject* obj);
    /// Destroys every object of a scene at once (scene loads).
    void UnloadSceneObjects(int scene);
    int activeScene() const { return activeScene_; }
    void SetActiveScene(int scene) { activeScene_ = scene; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    /// While a build scope is open (prefab and scene construction), Awake and OnEnable wait until the
    /// outermost scope closes, so fields set after AddComponent are in place when Awake runs.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool building() const { return buildDepth_ > 0; }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// Destroys every object, resets the clocks and every registered service.
    void Reset();

    /// Whether the frames are shown: the loop that draws them (a window) turns it on. When off (a
    /// headless run), work that only changes how things look may skip itself; nothing the game reads
    /// may depend on it. On by default.
    bool drawing() const { return drawing_; }
    void SetDrawing(bool on) { drawing_ = on; }

    /// Counts the changes that can alter the interface's layout: moves, activations, enables,
    /// additions and removals on objects that carry a part of it (a component class with
    /// kPartOfLayout), re-parenting and reordering of subtrees that hold one, and the layout's own
    /// settings (LayoutField). Layouts made at one count stay true while it stands.
    uint64_t layoutVersion() const { return layoutVersion_; }
    /// A change that may reach any part of the layout (a setting of it, a reset).
    void LayoutChanged() { layoutEverywhere_ = ++layoutVersion_; }
    /// A change at t and below it: counted, and marked on t and every transform above it
    /// (Transform::layoutChangedAt), so a part of the layout can tell whether anything in it changed.
    void LayoutChangedAt(const Transform* t);
    /// The count at the last change that may reach any part of the layout.
    uint64_t layoutChangedEverywhere() const { return layoutEverywhere_; }

    size_t componentCount() const { return lists_[kAllList].items.size() - lists_[kAllList].holes; }

    /// Bits of Component::passes_: the class has an Update, a LateUpdate.
    static constexpr uint8_t kUpdatePass = 1, kLateUpdatePass = 2;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    Engine();

    void OnAttach(Component* c);
    void OnActiveChanged(GameObject* go, bool nowActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AwakeAndEnable(Component* c);
    void RunStarts();
    void Sweep();
    void FreeSubtree(GameObject* root);
    void FreeComponent(Component* c);
    void FlushGraveyard();
    template <class F>
    void ForEachLiveComponent(F&& f);
    template <class F>
    void RunPass(int list, F&& f);
    /// Queues a component for its Start: at the next frame's starts, or later in the batch now running
    /// when it comes after the component starting now (the starts run in creation order).
    void QueueStart(Component* c);
    void Unlist(Component* c);
    void CompactLists();

    /// Components in creation order; a freed one leaves a null hole until the next compaction.
    struct ComponentList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    /// Every component, those with an Update, those with a LateUpdate (index into Component::slots_).
    enum { kAllList, kUpdateList, kLateList, kListCount };
    ComponentList lists_[kListCount];
    int passDepth_ = 0;  // inside a walk of the lists: no compaction

    std::vector<GameObject*> roots_;
    std::vector<Component*> pendingStart_;  // eligible to start (or were when queued)
    std::vector<Component*>* startBatch_ = nullptr;  // the starts running now, by creation order
    size_t startAt_ = 0;
    uint64_t startLimit_ = 0;  // creation order of the first component attached after the batch began
    std::vector<Component*> pendingAwake_;
    std::vector<Handle> destroyQueue_;
    std::vector<GameObject*> graveyard_;  // freed at the end of the sweep
    struct Delayed {
        Handle h;
        double due;
    };
    std::vector<Delayed> delayed_;
    System* systems_[static_cast<int>(Phase::Count)] = {};
    int buildDepth_ = 0;
    int activeScene_ = 0;
    uint64_t nextOrder_ = 0;
    bool sweepCompact_ = false;
    bool drawing_ = true;
    uint64_t layoutVersion_ = 0;
    uint64_t layoutEverywhere_ = 0;
};

/// Scene id of objects that survive scene loads.
inline constexpr int kSurvivorScene = -1;

inline void Destroy(Object* obj, float delaySeconds = 0) { Engine::Get().Destroy(obj, delaySeconds); }
inline void DontDestroyOnLoad(GameObject* obj) { Engine::Get().DontDestroyOnLoad(obj); }

/// The rule of objects that live across scenes: the first instance survives scene loads; a later copy
/// destroys its whole object as it wakes. Call from Awake; returns false for a copy (which should then
/// do nothing more).
/// Static instance fields are Refs, so they read null once the instance is gone.
template <class T>
bool KeepSingle(T* self, Ref<T>& instance) {
    if (instance && instance.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    DontDestroyOnLoad(self->transform()->root()->gameObject());
    return true;
}

}  // namespace qv
