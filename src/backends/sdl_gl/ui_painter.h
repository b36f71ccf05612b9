#pragma once
// Turns the interface's draw list into quads: flat and sprite images (simple, nine-sliced, filled
// horizontally, vertically or radially), and texts shaped through the text cache.
#include <vector>

#include "backends/sdl_gl/gl_renderer.h"
#include "platform/ui/ui_draw.h"

namespace qv {

class UiPainter {
public:
    /// Draws every visible graphic of every canvas, in draw order, on top of the scene.
    void Draw(GlRenderer& r);

    /// The quads of one item (without textures): the part of the rectangle and of the sprite for
    /// each. Exposed for tests.
    static void ImageQuads(const UiDrawItem& item, std::vector<UiQuad>& out);
    /// Where a text image of w x h screen pixels sits within its element, as a quad frame.
    static Vec4 TextFrame(const UiDrawItem& item, float w, float h);
    /// The pixel size texts are shaped at for a wanted size: exact up to 24, then in steps of 4, so a
    /// zooming camera reuses a few shapes per label instead of one per frame.
    static int SnapTextSize(float wanted);

private:
    std::vector<UiDrawItem> items_;
    std::vector<UiQuad> quads_;
};

}  // namespace qv
