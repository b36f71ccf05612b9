#pragma once
// What the text library hands to the renderer: a picture of a shaped string and how it was asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace qv {

enum class TextAlign { Left, Center, Right };

/// How a string is drawn. Two equal styles with the same string give the same image.
struct TextStyle {
    /// Line height basis in pixels (the font's size at 72 dpi).
    int pixelSize = 32;
    Color color = Color::White();
    /// Wrap at word boundaries (and between CJK characters) to stay within this width; 0: one line per
    /// paragraph.
    int maxWidth = 0;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    /// A ring of this many pixels in outlineColor around every glyph (the image grows by it on each
    /// side); 0 draws none.
    int outline = 0;
    Color outlineColor = Color::Black();
    bool operator==(const TextStyle&) const = default;
};

/// An RGBA8 picture of a text, premultiplied alpha off, row 0 at the top.
struct TextImage {
    int width = 0, height = 0;
    /// Pixels from the top of the image down to the first line's baseline.
    int baseline = 0;
    /// Height of one line in pixels (the distance between baselines of wrapped lines).
    int lineHeight = 0;
    int lines = 0;
    std::vector<uint8_t> rgba;
    /// Cache entry id (never reused) and version: the renderer keys its textures by both.
    uint64_t id = 0;
    uint32_t version = 0;
    bool empty() const { return width == 0 || height == 0; }
};

}  // namespace qv
