/*
 * Gives each Object a table slot for its lifetime: the constructor adds it, the destructor removes
 * it. Removed slots are reused under a new generation, so handles to the former occupant stop
 * matching.
 */
#include "platform/core/object.h"

#include <cassert>

#include "platform/core/object_memory.h"

namespace qv {

std::vector<HandleTable::Entry>& HandleTable::Entries() {
    // Starts with one placeholder entry, so the first index handed out is 1.
    static std::vector<Entry> entries(1);
    table_ = &entries;
    return entries;
}
std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

Handle HandleTable::Add(Object* obj) {
    auto& e = Entries();
    auto& f = FreeList();
    uint32_t idx;
    if (!f.empty()) {
        idx = f.back();
        f.pop_back();
    } else {
        idx = static_cast<uint32_t>(e.size());
        e.push_back({});
    }
    e[idx].obj = obj;
    return {idx, e[idx].gen};
}

void HandleTable::Remove(Handle h) {
    auto& e = Entries();
    // Removing the same handle twice fails the generation test, which keeps a slot from entering
    // the free list twice.
    if (h.index == 0 || h.index >= e.size() || e[h.index].gen != h.gen) return;
    e[h.index].obj = nullptr;
    // Skip generation 0 so a default Handle never matches.
    if (++e[h.index].gen == 0) e[h.index].gen = 1;
    FreeList().push_back(h.index);
}

// Leaves out slot 0: 5 entries with 1 free means 3 live.
size_t HandleTable::LiveCount() { return Entries().size() - 1 - FreeList().size(); }

void* Object::operator new(size_t n) { return ObjectMemory::Allocate(n); }
void Object::operator delete(void* p) noexcept { ObjectMemory::Free(p); }
void* Object::operator new(size_t n, [[maybe_unused]] std::align_val_t align) {
    // Allocate places anything of a cache line or more on a line.
    assert(static_cast<size_t>(align) <= 64 && n >= static_cast<size_t>(align));
    return ObjectMemory::Allocate(n);
}
void Object::operator delete(void* p, std::align_val_t) noexcept { ObjectMemory::Free(p); }

Object::Object() { handle_ = HandleTable::Add(this); }
// Runs after derived destructors, so the handle still resolves during them.
Object::~Object() { HandleTable::Remove(handle_); }

}  // namespace qv
