/*
 * Draws antialiased shapes and scaled images into an RGBA buffer of four bytes per pixel, rows
 * from y = 0 on, with colour not multiplied by alpha. Fill and Draw each work out a colour and a
 * coverage for every pixel centre in a clipped rectangle, then hand it to Blend, which composites
 * it over what is there. The order of calls is therefore the stacking order. The buffer is the
 * canvas's own or one lent by the caller.
 */
#include "platform/paint/canvas.h"

#include <algorithm>
#include <cmath>

namespace qv::paint {

Canvas::Canvas(int width, int height) : w_(std::max(0, width)), h_(std::max(0, height)), px_(&own_) {
    own_.assign(size_t(w_) * h_ * 4, 0);
}

Canvas::Canvas(int width, int height, std::vector<uint8_t>& target)
    : w_(std::max(0, width)), h_(std::max(0, height)), px_(&target) {
    // The target's old content is discarded and the canvas keeps a pointer to it, so the vector
    // must outlive the canvas and keep its size while it is drawn on.
    target.assign(size_t(w_) * h_ * 4, 0);
}

Color Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    const uint8_t* p = &(*px_)[(size_t(y) * w_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Canvas::Blend(int x, int y, Color c) {
    // Skipping zero alpha also keeps oa above zero, which the division below relies on.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0) return;
    uint8_t* d = &(*px_)[(size_t(y) * w_ + x) * 4];
    const float da = d[3] / 255.f;
    // Source over destination: half-transparent white on opaque black gives oa = 0.5 + 1 * 0.5 = 1
    // and a channel of 0.5 * 255 = 127.5, stored as 128.
    const float oa = c.a + da * (1 - c.a);
    const float k = da * (1 - c.a);
    auto ch = [&](float s, uint8_t dv) {
        return uint8_t(std::clamp(std::lround((s * c.a + dv / 255.f * k) / oa * 255.f), 0L, 255L));
    };
    d[0] = ch(c.r, d[0]);
    d[1] = ch(c.g, d[1]);
    d[2] = ch(c.b, d[2]);
    d[3] = uint8_t(std::clamp(std::lround(oa * 255.f), 0L, 255L));
}

static Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Canvas::Fill(const Sdf& shape, const Brush& brush, PaintRect bounds) {
    // Widened by a pixel on each side so the soft edge of a shape that touches its bounds is not
    // cut off. Parts of the shape further out are not drawn.
    const int x0 = std::max(0, int(std::floor(bounds.x - 1))), y0 = std::max(0, int(std::floor(bounds.y - 1)));
    const int x1 = std::min(w_, int(std::ceil(bounds.x + bounds.w + 1)));
    const int y1 = std::min(h_, int(std::ceil(bounds.y + bounds.h + 1)));
    float gTop = brush.spanTop, gBottom = brush.spanBottom;
    // A brush without a valid span runs its gradient over the bounds instead; the minimum length
    // below avoids a division by zero when these have no height.
    if (gBottom <= gTop) gTop = bounds.y, gBottom = bounds.y + bounds.h;
    const float gLen = std::max(1e-3f, gBottom - gTop);
    for (int y = y0; y < y1; ++y) {
        const Color fill = Mix(brush.top, brush.bottom, std::clamp((y + 0.5f - gTop) / gLen, 0.f, 1.f));
        for (int x = x0; x < x1; ++x) {
            const float d = shape(Vec2(x + 0.5f, y + 0.5f));
            // The distance is negative inside. An edge through the pixel centre (d = 0) gives half
            // coverage, d = -0.5 gives full and d = 0.5 none.
            const float outer = std::clamp(0.5f - d, 0.f, 1.f);
            if (outer <= 0) continue;
            Color c = fill;
            if (brush.outlineWidth > 0) {
                // The outline lies inside the edge. With a width of 2, d = -1 gives inner 0 and
                // pure outline, d = -2 an even mix, d = -3 pure fill. inner cannot exceed outer,
                // so their ratio stays within 0 and 1.
                const float inner = std::clamp(0.5f - (d + brush.outlineWidth), 0.f, 1.f);
                c = Mix(brush.outline, fill, inner / outer);
            }
            c.a *= outer;
            Blend(x, y, c);
        }
    }
}

void Canvas::Draw(const std::vector<uint8_t>& rgba, int w, int h, PaintRect dst, float alpha) {
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * h * 4 || dst.w <= 0 || dst.h <= 0) return;
    const int x0 = std::max(0, int(std::floor(dst.x))), y0 = std::max(0, int(std::floor(dst.y)));
    const int x1 = std::min(w_, int(std::ceil(dst.x + dst.w))), y1 = std::min(h_, int(std::ceil(dst.y + dst.h)));
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        // Premultiplied while filtering, so transparent texels add no colour.
        const float a = p[3] / 255.f;
        return Color(p[0] / 255.f * a, p[1] / 255.f * a, p[2] / 255.f * a, a);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Maps the pixel centre into the source, less half a texel so that whole numbers fall
            // on texel centres. Unscaled at a whole position, the fourth pixel gives 3.5 - 0.5 = 3
            // and copies texel 3 unblended.
            const float u = (x + 0.5f - dst.x) / dst.w * w - 0.5f, v = (y + 0.5f - dst.y) / dst.h * h - 0.5f;
            if (u < -0.5f || v < -0.5f || u > w - 0.5f || v > h - 0.5f) continue;
            // At the borders iu can be -1 and iu + 1 can be w; texel clamps both, which repeats
            // the edge texels.
            const int iu = int(std::floor(u)), iv = int(std::floor(v));
            const float fu = u - iu, fv = v - iv;
            const Color c = Mix(Mix(texel(iu, iv), texel(iu + 1, iv), fu), Mix(texel(iu, iv + 1), texel(iu + 1, iv + 1), fu), fv);
            if (c.a <= 0) continue;
            // Dividing by alpha undoes the weighting done in texel, as Blend multiplies by alpha
            // itself; the test above rules out a zero divisor.
            Blend(x, y, Color(c.r / c.a, c.g / c.a, c.b / c.a, c.a * alpha));
        }
}

}  // namespace qv::paint
