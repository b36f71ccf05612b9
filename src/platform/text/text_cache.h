#pragma once
// Shaped texts kept by (string, style): a text that does not change costs one lookup per frame.
// Main thread only, like the fonts underneath.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/text_image.h"

namespace qv {

class TextCache {
public:
    static TextCache& Get();

    /// The image of a string in a style, shaped on the first request and kept while it is in use.
    std::shared_ptr<const TextImage> Render(std::string_view utf8, const TextStyle& style);

    /// Entries beyond this count, or beyond this many bytes of pixels, are dropped, least recently
    /// used first (the newest entry always stays).
    void SetCapacity(size_t entries, size_t bytes = size_t(64) << 20);
    /// Called with the id of every dropped entry (the renderer frees its texture).
    void SetEvictHook(std::function<void(uint64_t id)> hook);
    size_t size() const { return lru_.size(); }
    size_t bytes() const { return bytes_; }
    size_t hits() const { return hits_; }
    size_t misses() const { return misses_; }
    /// Drops everything (the evict hook is called for each entry).
    void Clear();

private:
    TextCache() = default;
    struct Entry {
        std::string key;
        std::shared_ptr<const TextImage> image;
    };
    std::list<Entry> lru_;  // front: most recently used
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
    std::function<void(uint64_t)> evictHook_;
    void Trim();
    size_t capacity_ = 1024;
    size_t byteBudget_ = size_t(64) << 20;
    size_t bytes_ = 0;
    size_t hits_ = 0, misses_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace qv
