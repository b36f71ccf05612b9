/*
 * Keeps shaped texts in a list ordered by last use, with a hash index that points into it. Render
 * moves a hit to the front or shapes a new image there, then Trim drops entries from the back
 * until both limits hold. The index keys are views of the strings inside the list entries, so an
 * index entry must go before its list entry does.
 */
#include "platform/text/text_cache.h"

#include <cstring>

#include "platform/text/text_shaper.h"

namespace qv {

TextCache& TextCache::Get() {
    static TextCache cache;
    return cache;
}

namespace {

// The whole style goes into the key as raw bytes after the string, so equal keys mean equal output.
void MakeKey(std::string& key, std::string_view utf8, const TextStyle& s) {
    key.assign(utf8);
    key += '\0';
    // Fields are copied out one by one because the raw bytes of TextStyle may include padding with
    // arbitrary values. A new style field has to be added here, or texts that differ only in it
    // would share an image.
    const int32_t ints[] = {s.pixelSize, s.maxWidth, int32_t(s.align), int32_t(s.bold), s.outline};
    const float cols[] = {s.color.r,        s.color.g,        s.color.b,        s.color.a,
                          s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.outlineColor.a};
    key.append(reinterpret_cast<const char*>(ints), sizeof ints);
    key.append(reinterpret_cast<const char*>(cols), sizeof cols);
}

}  // namespace

std::shared_ptr<const TextImage> TextCache::Render(std::string_view utf8, const TextStyle& style) {
    static thread_local std::string key;
    MakeKey(key, utf8, style);
    if (auto it = index_.find(key); it != index_.end()) {
        ++hits_;
        // splice relinks the node without moving it, so the iterator and the key view in index_
        // stay valid.
        if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->image;
    }
    ++misses_;
    auto image = std::make_shared<TextImage>(ShapeText(utf8, style));
    image->id = nextId_++;
    image->version = 1;
    lru_.push_front(Entry{key, image});
    // The view must come from the list's own copy of the key; the `key` buffer is overwritten by
    // the next call.
    index_.emplace(std::string_view(lru_.front().key), lru_.begin());
    bytes_ += image->rgba.size();
    Trim();
    return image;
}

void TextCache::Trim() {
    while (lru_.size() > 1 && (lru_.size() > capacity_ || bytes_ > byteBudget_)) {
        const Entry& last = lru_.back();
        // A caller may still hold the image after this: the shared_ptr keeps its pixels alive, but
        // the hook has already been given its id.
        if (evictHook_) evictHook_(last.image->id);
        bytes_ -= last.image->rgba.size();
        index_.erase(std::string_view(last.key));
        lru_.pop_back();
    }
}

void TextCache::SetCapacity(size_t entries, size_t bytes) {
    capacity_ = entries < 1 ? 1 : entries;
    byteBudget_ = bytes;
    Trim();
}

void TextCache::SetEvictHook(std::function<void(uint64_t)> hook) { evictHook_ = std::move(hook); }

void TextCache::Clear() {
    if (evictHook_)
        for (auto& e : lru_) evictHook_(e.image->id);
    index_.clear();
    lru_.clear();
    bytes_ = 0;
}

}  // namespace qv
