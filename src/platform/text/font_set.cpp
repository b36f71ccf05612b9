/*
 * Opens font files on demand and hands out shared SDL_ttf fonts. Font walks the font table in
 * order, and Open answers from the map of open fonts or loads the file, closing the least recently
 * used font when the map is full. FontSet owns the fonts: a pointer from Font holds only until a
 * later Open evicts it or Reset runs, so ask again for each use.
 */
#include "platform/text/font_set.h"

#include <SDL2/SDL_ttf.h>

#include "platform/core/log.h"

namespace qv {

FontSet& FontSet::Get() {
    static FontSet set;
    return set;
}

FontSet::~FontSet() { Reset(); }

bool FontSet::Ready() {
    if (ready_ < 0) {
        // ready_ is -1 until the first try, then 0 or 1. A failed start is not tried again, which
        // also keeps the log to one line.
        ready_ = TTF_WasInit() || TTF_Init() == 0;
        if (!ready_) QV_LOG_ERROR("text: SDL_ttf failed to start: %s", TTF_GetError());
    }
    return ready_ == 1;
}

TTF_Font* FontSet::Open(const FontFile& f, int pixelSize) {
    auto key = std::make_tuple(f.path, f.faceIndex, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.font;
    }
    // A failure is remembered by path alone, so the file is skipped at other sizes and faces too,
    // until Reset.
    if (failed_.count(f.path)) return nullptr;
    if (open_.size() >= kMaxOpen) {
        auto oldest = open_.begin();
        for (auto it = open_.begin(); it != open_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.faceIndex);
    if (!font) {
        QV_LOG_WARN("text: font file \"%s\" did not open (%s); using the next font", f.path.c_str(),
                    TTF_GetError());
        failed_.insert(f.path);
        return nullptr;
    }
    open_[key] = {font, ++clock_};
    return font;
}

TTF_Font* FontSet::Font(FontRole role, bool bold, int pixelSize) {
    if (!Ready()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    // The second pass looks for regular files and runs only if bold was asked for and none opened.
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantBold = pass == 0 ? bold : false;
        if (pass == 1 && !bold) break;
        for (const FontFile& f : FontFiles()) {
            if (f.role != role || f.bold != wantBold) continue;
            if (TTF_Font* font = Open(f, pixelSize)) return font;
        }
    }
    return nullptr;
}

bool FontSet::Provides(FontRole role, bool bold, int pixelSize, char32_t c) {
    TTF_Font* font = Font(role, bold, pixelSize);
    return font && TTF_GlyphIsProvided32(font, c) != 0;
}

void FontSet::Reset() {
    // Once SDL_ttf has shut down its fonts must not be closed, so the pointers are just dropped.
    if (TTF_WasInit())
        for (auto& [key, f] : open_) TTF_CloseFont(f.font);
    open_.clear();
    failed_.clear();
}

}  // namespace qv
