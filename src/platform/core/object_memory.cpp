#include "platform/core/object_memory.h"

#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN 1
#endif
#endif
#ifdef QV_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace qv {

namespace {

constexpr size_t kLine = 64;
constexpr size_t kHeader = 16;
// Each allocation is preceded by its header: the block it lives in (null: the heap), its size and,
// for the heap, how far it starts into the memory the heap gave.
struct Header {
    struct Block* block;
    uint32_t size;
    uint32_t offset;
};
static_assert(sizeof(Header) == kHeader);

constexpr size_t AlignUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }
constexpr size_t AlignOf(size_t n) { return n >= kLine ? kLine : alignof(std::max_align_t); }
// Where an allocation of n bytes starts when the free space starts at `used`: past its header, on a
// cache line when it fills one or more (so a large object's first line holds its first fields).
constexpr size_t PlaceAt(size_t used, size_t n) { return AlignUp(used + kHeader, AlignOf(n)); }

thread_local ObjectMemory::BlockScope* current = nullptr;
size_t liveBlocks = 0;

}  // namespace

struct Block {
    size_t live = 0;  // allocations not yet freed
    size_t used = 0;
    size_t capacity = 0;
    bool open = true;  // its scope may still allocate from it
    char* memory() { return reinterpret_cast<char*>(this) + AlignUp(sizeof(Block), kLine); }
};

namespace {

Block* NewBlock(size_t bytes) {
    const size_t capacity = AlignUp(bytes, kLine);
    void* raw = ::operator new(AlignUp(sizeof(Block), kLine) + capacity, std::align_val_t{kLine});
    Block* b = new (raw) Block;
    b->capacity = capacity;
    ++liveBlocks;
    return b;
}

void FreeBlock(Block* b) {
#ifdef QV_ASAN
    ASAN_UNPOISON_MEMORY_REGION(b->memory(), b->capacity);
#endif
    b->~Block();
    ::operator delete(static_cast<void*>(b), std::align_val_t{kLine});
    --liveBlocks;
}

}  // namespace

void* ObjectMemory::Allocate(size_t n) {
    assert(n <= UINT32_MAX);
    if (BlockScope* s = current) {
        s->needed_ = PlaceAt(s->needed_, n) + n;
        if (Block* b = s->block_) {
            const size_t at = PlaceAt(b->used, n);
            if (at + n <= b->capacity) {
                b->used = at + n;
                ++b->live;
                char* p = b->memory() + at;
                *reinterpret_cast<Header*>(p - kHeader) = {b, static_cast<uint32_t>(n), 0};
                return p;
            }
        }
    }
    // The heap: line-sized objects start on a line here too.
    const size_t align = AlignOf(n);
    const size_t offset = AlignUp(kHeader, align);
    char* raw = static_cast<char*>(align > alignof(std::max_align_t) ? ::operator new(offset + n, std::align_val_t{align})
                                                                      : ::operator new(offset + n));
    char* p = raw + offset;
    *reinterpret_cast<Header*>(p - kHeader) = {nullptr, static_cast<uint32_t>(n), static_cast<uint32_t>(offset)};
    return p;
}

void ObjectMemory::Free(void* ptr) noexcept {
    if (!ptr) return;
    char* p = static_cast<char*>(ptr);
    const Header h = *reinterpret_cast<Header*>(p - kHeader);
    if (!h.block) {
        char* raw = p - h.offset;
        if (AlignOf(h.size) > alignof(std::max_align_t)) ::operator delete(raw, std::align_val_t{AlignOf(h.size)});
        else ::operator delete(raw);
        return;
    }
    Block* b = h.block;
    assert(b->live > 0);
#ifdef QV_ASAN
    // Freed memory of a block stays with the block until its last allocation goes: a read of it
    // still reports as use after free.
    ASAN_POISON_MEMORY_REGION(p - kHeader, h.size + kHeader);
#endif
    if (--b->live == 0 && !b->open) FreeBlock(b);
}

ObjectMemory::BlockScope::BlockScope(size_t bytes) : outer_(current), open_(true) {
    if (bytes > 0) block_ = NewBlock(bytes);
    current = this;
}

void ObjectMemory::BlockScope::Close() {
    if (!open_) return;
    assert(current == this && "block scopes close in the reverse order of opening");
    open_ = false;
    current = outer_;
    if (Block* b = block_) {
        block_ = nullptr;
        b->open = false;
        if (b->live == 0) FreeBlock(b);
    }
}

size_t ObjectMemory::LiveBlocks() { return liveBlocks; }

}  // namespace qv
