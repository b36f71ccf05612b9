#pragma once
// A list of handlers added and removed at run time (a button's onClick, a toggle's onValueChanged).
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace qv {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    /// A method of a component; skipped once the component is gone (the handler holds a Ref).
    template <class T>
    int AddListener(T* obj, void (T::*method)(Args...)) {
        Ref<T> ref(obj);
        return AddListener([ref, method](Args... a) {
            if (T* t = ref.get()) (t->*method)(a...);
        });
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Calls every handler in the order added; handlers may add or remove handlers meanwhile (the call
    /// goes to the handlers present when it began, minus those removed since).
    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (auto& e : listeners_) ids.push_back(e.id);
        for (int id : ids) {
            for (auto& e : listeners_) {
                if (e.id != id) continue;
                Fn fn = e.fn;  // the handler may remove itself
                fn(args...);
                break;
            }
        }
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace qv
