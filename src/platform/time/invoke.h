#pragma once
// Delayed calls by name, in game time, owned by a component: once or repeating; cancellable.
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace qv {

/// Calls fn once after `delay` game seconds, unless the owner is gone or the call is cancelled.
void Invoke(Component* owner, std::string name, double delay, std::function<void()> fn);
/// Calls fn after `delay`, then every `rate` game seconds.
void InvokeRepeating(Component* owner, std::string name, double delay, double rate, std::function<void()> fn);
/// Method form: Invoke(this, "EndCast", 3, &SkillManager::EndCast).
template <class T>
void Invoke(T* owner, std::string name, double delay, void (T::*method)()) {
    Ref<T> ref(owner);
    Invoke(static_cast<Component*>(owner), std::move(name), delay, [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    });
}
template <class T>
void InvokeRepeating(T* owner, std::string name, double delay, double rate, void (T::*method)()) {
    Ref<T> ref(owner);
    InvokeRepeating(static_cast<Component*>(owner), std::move(name), delay, rate, [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    });
}
void CancelInvoke(Component* owner, const std::string& name);
void CancelInvoke(Component* owner);
bool IsInvoking(Component* owner, const std::string& name);

}  // namespace qv
