#pragma once
// Memory of scene objects and components. A tree built in one go (a prefab's instance) takes one block
// for all its objects, components and their lists, so what a frame reads of one instance sits side by
// side instead of wherever the allocator's reuse put it; the block goes when the last of them is freed.
// Everything made outside a block comes from the heap.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace qv {

class ObjectMemory {
public:
    /// Memory for n bytes: from the open block of this thread while it has room, else from the heap.
    /// Allocations of a cache line or more start on a cache line.
    static void* Allocate(size_t n);
    static void Free(void* p) noexcept;

    /// Opens a block of about `bytes` for what this thread allocates until the scope closes (or until
    /// Close). Scopes nest: the inner one's objects take the inner block. Zero bytes opens no block but
    /// still counts what the scope would have needed.
    class BlockScope {
    public:
        explicit BlockScope(size_t bytes);
        ~BlockScope() { Close(); }
        BlockScope(const BlockScope&) = delete;
        BlockScope& operator=(const BlockScope&) = delete;
        /// Ends the scope early: later allocations go where they went before it opened.
        void Close();
        /// The bytes a block would have needed for all that was allocated in the scope, padding included.
        size_t needed() const { return needed_; }

    private:
        friend class ObjectMemory;
        struct Block* block_ = nullptr;
        BlockScope* outer_ = nullptr;
        size_t needed_ = 0;
        bool open_ = false;
    };

    /// Blocks alive now (tests).
    static size_t LiveBlocks();
};

/// A standard allocator over ObjectMemory, for the lists that objects own.
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t) noexcept { ObjectMemory::Free(p); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const { return true; }
};

}  // namespace qv
