#pragma once
// Open fonts by role, weight and pixel size. Main thread only (SDL_ttf is not thread-safe).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/text/font_table.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace qv {

/// The colour emoji font holds bitmaps of this one size only.
constexpr int kEmojiStrike = 109;

class FontSet {
public:
    static FontSet& Get();
    /// False if SDL_ttf could not start (then nothing draws, with one log line).
    bool Ready();
    /// The font of a role at a size; bold falls back to regular. Null (with one log line per file)
    /// if no file of the role opens.
    TTF_Font* Font(FontRole role, bool bold, int pixelSize);
    bool Provides(FontRole role, bool bold, int pixelSize, char32_t c);
    /// Closes every font (the table changed).
    void Reset();

private:
    FontSet() = default;
    ~FontSet();
    TTF_Font* Open(const FontFile& f, int pixelSize);
    struct OpenFont {
        TTF_Font* font;
        uint64_t lastUse;
    };
    // Sizes come and go (a panel scaling in asks for a new size each frame), so only the most
    // recently used faces stay open.
    static constexpr size_t kMaxOpen = 64;
    std::map<std::tuple<std::string, int, int>, OpenFont> open_;
    uint64_t clock_ = 0;
    std::set<std::string> failed_;
    int ready_ = -1;
};

}  // namespace qv
