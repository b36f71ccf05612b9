#pragma once
// Behaviours attached to game objects, with the engine's life cycle.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/game_object.h"

namespace qv {

class Collider;

/// A behaviour on a game object. Life cycle: Awake (when first active), OnEnable, Start (before the
/// first Update), Update, LateUpdate, trigger callbacks, OnDisable, OnDestroy. Order within a phase is
/// creation order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return owner_->transform(); }
    const std::string& tag() const { return owner_->tag; }

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    /// Enabled and on an active object.
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    /// Application notices: going to the background (true) and back (false); focus; quit.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    template <class T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }

    /// A class that is part of the interface's layout says so (true): changes to its objects then
    /// count as changes to the layout (Engine::layoutVersion).
    static constexpr bool kPartOfLayout = false;

private:
    friend class Engine;
    friend class GameObject;
    // What the frame passes read first: the flags in Object's last word, then the owner, all in the
    // component's first cache line.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool removed_ = false;         // Destroy(component) called
    bool queuedStart_ = false;     // waits in the engine's list for its Start
    uint8_t passes_ = 0;           // the frame passes its class has methods for (Engine::kUpdatePass...)
    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;           // creation order
    uint32_t slots_[3] = {~0u, ~0u, ~0u};  // places in the engine's lists (all, Update, LateUpdate)
};

namespace detail {
/// The classes of component known not to be a T, as their type_info (one list per T, main thread).
template <class T>
inline std::vector<const std::type_info*> notA;
/// ... and those known to be one, for a T that is a component (reached from Component without a
/// virtual base, so a static cast finds it).
template <class T>
inline std::vector<const std::type_info*> isA;
}  // namespace detail

template <class T>
T* ComponentAs(Component* c) {
    if (!c) return nullptr;
    const std::type_info* dyn = &typeid(*c);
    if constexpr (std::is_base_of_v<Component, T>) {
        if (dyn == &typeid(T)) return static_cast<T*>(c);
        for (const std::type_info* m : detail::isA<T>)
            if (m == dyn) return static_cast<T*>(c);
    }
    // A dynamic_cast walks the class tree; each class pays for that once.
    auto& misses = detail::notA<T>;
    for (const std::type_info* m : misses)
        if (m == dyn) return nullptr;
    if (T* t = dynamic_cast<T*>(c)) {
        if constexpr (std::is_base_of_v<Component, T>) detail::isA<T>.push_back(dyn);
        return t;
    }
    misses.push_back(dyn);
    return nullptr;
}

}  // namespace qv
