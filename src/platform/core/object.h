#pragma once
// Base of everything a scene owns, and the generation handles that refer to it safely.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace qv {

/// Slot index and generation; index 0 is the null handle.
struct Handle {
    uint32_t index = 0;
    uint32_t gen = 0;
    bool operator==(const Handle&) const = default;
};

class Object;

/// Maps handles to live objects. A slot's generation changes when its object goes, so stale handles
/// read as null instead of reaching a reused address.
class HandleTable {
public:
    static Handle Add(Object* obj);
    static void Remove(Handle h);
    static Object* Get(Handle h) {
        // Only Add hands out an index above 0, and it sets the table first.
        if (h.index == 0) return nullptr;
        const std::vector<Entry>& e = *table_;
        if (h.index >= e.size()) return nullptr;
        const Entry& en = e[h.index];
        return en.gen == h.gen ? en.obj : nullptr;
    }
    static size_t LiveCount();

private:
    struct Entry {
        Object* obj = nullptr;
        uint32_t gen = 1;
    };
    static std::vector<Entry>& Entries();
    static std::vector<uint32_t>& FreeList();
    static inline std::vector<Entry>* table_ = nullptr;  // Entries(), for the lookup without a call
};

/// Anything that can be destroyed: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Objects live in ObjectMemory: side by side with the rest of their tree when it is built in one
    /// go (Instantiate).
    static void* operator new(size_t n);
    static void operator delete(void* p) noexcept;
    /// Classes aligned to a cache line at most (ObjectMemory places those of a line or more on one).
    static void* operator new(size_t n, std::align_val_t align);
    static void operator delete(void* p, std::align_val_t) noexcept;

    Handle handle() const { return handle_; }
    /// True from Destroy() until the object is freed at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

protected:
    friend class Engine;
    Handle handle_;
    // Last, so that the first flags of a derived class share its place (and the object's first line).
    bool pendingDestroy_ = false;
};

/// A handle that reads as null once its object is destroyed. The only kind of reference kept
/// across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : h_(obj ? static_cast<const Object*>(obj)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::Get(h_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Two refs are equal when they name the same object, alive or gone (so they hash alike and keep
    /// their place in a set); whether it still lives is `bool(ref)` or `ref == nullptr`.
    bool operator==(const Ref& o) const { return h_ == o.h_; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    /// The same as `*this == live` for an object that lives (or null), without the table lookup: for
    /// searches of long lists. Never for a pointer that may dangle.
    bool Names(const T* live) const {
        return live ? h_ == static_cast<const Object*>(live)->handle() : get() == nullptr;
    }
    Handle handle() const { return h_; }
    void reset() { h_ = {}; }

private:
    Handle h_;
};

}  // namespace qv

template <class T>
struct std::hash<qv::Ref<T>> {
    size_t operator()(const qv::Ref<T>& r) const noexcept {
        return (static_cast<size_t>(r.handle().index) << 32) ^ r.handle().gen;
    }
};
