#pragma once
// A text element; the renderer shapes and draws it within the element's rectangle.
#include <string>

#include "platform/ui/graphic.h"

namespace qv {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    /// In canvas units (scaled to pixels with the canvas).
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Markup is drawn as it is written.
    bool richText = false;
    /// Lines wrap at the rectangle's width; off keeps one line per paragraph.
    bool wrap = true;
    /// The paragraph runs right to left (Arabic): alignment sides swap for the renderer.
    bool rightToLeft = false;
    /// A ring this wide (canvas units, at least one pixel when above 0) around the glyphs, in
    /// outlineColor: light text stays readable over any colour behind it.
    float outline = 0;
    Color outlineColor = Color::Black();

    Text() { raycastTarget = false; }
};

}  // namespace qv
