#pragma once
// Shapes and rasterizes text: bidi order (FriBidi), a font per run by script with per-character
// fallback, HarfBuzz shaping through SDL_ttf, word wrapping and alignment. Needs no window or GL.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_image.h"

namespace qv {

/// Shapes a string without the cache (id and version are left 0). Empty string: an empty image.
/// Invalid UTF-8 is replaced by U+FFFD, with one log line.
TextImage ShapeText(std::string_view utf8, const TextStyle& style);

/// Width and height in pixels that ShapeText would give.
Vec2 MeasureText(std::string_view utf8, const TextStyle& style);

/// Code points of the string that no font of the table can draw (they would show as boxes).
std::vector<char32_t> MissingGlyphs(std::string_view utf8);

/// Decodes UTF-8; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8, bool* valid = nullptr);

}  // namespace qv
