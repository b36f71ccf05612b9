#pragma once
// A picture being painted: RGBA8 pixels (row 0 at the top, straight alpha) and "over" composition of
// shapes given as signed distance functions, which gives anti-aliased edges of any shape for free.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace qv::paint {

/// Signed distance in pixels from a point to a shape's edge: negative inside.
using Sdf = std::function<float(Vec2)>;

/// How a shape is filled: a vertical gradient (top to bottom of `span`) and an optional outline
/// drawn inside the edge.
struct Brush {
    Color top = Color::White();
    Color bottom = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;
    /// Rows over which the gradient runs, in pixels; an empty span uses the shape's bounds.
    float spanTop = 0, spanBottom = 0;
    static Brush Solid(Color c) { return Brush{c, c}; }
    static Brush Gradient(Color top, Color bottom) { return Brush{top, bottom}; }
    Brush& Outline(Color c, float width) {
        outline = c;
        outlineWidth = width;
        return *this;
    }
};

/// Pixel rectangle: x, y of the top-left corner, width and height.
struct PaintRect {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

class Canvas {
public:
    Canvas(int width, int height);
    /// Paints over pixels the caller keeps (a Sprite's rgba), resized to width x height.
    Canvas(int width, int height, std::vector<uint8_t>& target);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const { return *px_; }
    std::vector<uint8_t>& pixels() { return *px_; }
    /// RGBA of one pixel (tests and checks).
    Color At(int x, int y) const;

    /// Composes a shape over the picture; `bounds` limits the pixels visited (the shape's box).
    void Fill(const Sdf& shape, const Brush& brush, PaintRect bounds);
    /// Composes an RGBA picture scaled into dst (bilinear), for example an emoji icon onto a panel.
    void Draw(const std::vector<uint8_t>& rgba, int w, int h, PaintRect dst, float alpha = 1);
    /// Composes one pixel.
    void Blend(int x, int y, Color c);

private:
    int w_, h_;
    std::vector<uint8_t> own_;
    std::vector<uint8_t>* px_;
};

}  // namespace qv::paint
