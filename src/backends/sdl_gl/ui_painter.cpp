/*
 * Collects the interface's items in draw order each frame and turns them into quads, sent to the
 * renderer between BeginUi and EndUi. A quad's frame is a part of its parallelogram in 0..1 space,
 * so rotation and scale stay in the axes and the layout works in fractions. ImageQuads leaves the
 * texture to Draw, while a text arrives from the text cache as one picture that TextFrame places.
 */
#include "backends/sdl_gl/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/text/text_cache.h"

namespace qv {

namespace {
constexpr float kPi = 3.14159265359f;

// Corner 0 is the origin, corner 3 ends the x axis and corner 1 the y axis. The axis lengths are
// therefore the element's width and height even when it is rotated.
UiQuad Base(const UiDrawItem& it) {
    UiQuad q;
    q.origin = it.corners[0];
    q.axisX = it.corners[3] - it.corners[0];
    q.axisY = it.corners[1] - it.corners[0];
    q.color = it.color;
    return q;
}

// Nine parts: borders keep their pixel size (scaled down together when the rectangle is too small).
void Sliced(const UiDrawItem& it, const Sprite& s, std::vector<UiQuad>& out) {
    const float w = glm::length(it.corners[3] - it.corners[0]), h = glm::length(it.corners[1] - it.corners[0]);
    Vec4 b = s.border * it.pixelScale;  // left, bottom, right, top in screen pixels
    // The tighter direction scales all four borders, so corners keep their proportions. Left and
    // right borders of 30 on a width of 40 give 40 / 60, and each shrinks to 20 with no middle
    // left. The leading 1 stops borders from growing, and the sum tests avoid dividing by zero.
    float fit = std::min({1.f, b.x + b.z > 0 ? w / (b.x + b.z) : 1.f, b.y + b.w > 0 ? h / (b.y + b.w) : 1.f});
    b *= fit;
    const float xs[4] = {0, w > 0 ? b.x / w : 0, w > 0 ? 1 - b.z / w : 1, 1};
    const float ys[4] = {0, h > 0 ? b.y / h : 0, h > 0 ? 1 - b.w / h : 1, 1};
    const float us[4] = {0, s.border.x / s.width, 1 - s.border.z / s.width, 1};
    const float vs[4] = {1, 1 - s.border.y / s.height, s.border.w / s.height, 0};  // v runs top down
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            UiQuad q = Base(it);
            q.frame = {xs[i], ys[j], xs[i + 1], ys[j + 1]};
            // The order is left, top, right, bottom. As vs falls while j rises, the top of row j
            // is vs[j + 1]: a bottom border of 20 on a sprite 100 high makes row 0 span v 0.8 to
            // 1.
            q.uv = {us[i], vs[j + 1], us[i + 1], vs[j]};
            out.push_back(q);
        }
}
}  // namespace

void UiPainter::ImageQuads(const UiDrawItem& it, std::vector<UiQuad>& out) {
    const Sprite* s = it.sprite.get();
    const bool hasPixels = s && s->width > 0 && s->height > 0;
    // A sliced image without borders falls through and is drawn as one plain quad.
    if (hasPixels && it.type == ImageType::Sliced && s->border != Vec4(0)) {
        Sliced(it, *s, out);
        return;
    }
    UiQuad q = Base(it);
    if (hasPixels && it.preserveAspect) {
        const float w = glm::length(q.axisX), h = glm::length(q.axisY);
        const float want = static_cast<float>(s->width) / static_cast<float>(s->height);
        if (w > 0 && h > 0) {
            // The sprite is centred along the side with room to spare. A 200 x 100 sprite in a 400
            // x 100 element has want 2 against 4, so f is 0.5 and the frame runs from 0.25 to 0.75
            // across.
            if (w / h > want) {
                float f = want * h / w;
                q.frame = {0.5f - f / 2, 0, 0.5f + f / 2, 1};
            } else {
                float f = w / (want * h);
                q.frame = {0, 0.5f - f / 2, 1, 0.5f + f / 2};
            }
        }
    }
    if (it.type == ImageType::Filled) {
        const float a = std::clamp(it.fillAmount, 0.f, 1.f);
        Vec4 f = q.frame;
        if (it.fillMethod == FillMethod::Horizontal) {
            float span = f.z - f.x;
            // Origin 1 fills from the far edge; any other value fills from the near one.
            if (it.fillOrigin == 1) f.x = f.z - span * a;
            else f.z = f.x + span * a;
        } else if (it.fillMethod == FillMethod::Vertical) {
            float span = f.w - f.y;
            if (it.fillOrigin == 1) f.y = f.w - span * a;
            else f.w = f.y + span * a;
        } else {
            // A radial fill keeps the whole frame and texture area; the angle cuts it later, pixel
            // by pixel.
            q.radial = true;
            q.fillAmount = a;
            // Origins: bottom, right, top, left.
            static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
            q.startAngle = kStart[std::clamp(it.fillOrigin, 0, 3)];
            q.clockwise = it.fillClockwise;
        }
        // An empty fill adds no quad at all, so callers must accept an unchanged list.
        if (a <= 0) return;
        // The texture follows the part of the frame drawn.
        const Vec4 full = q.frame;
        auto U = [&](float x) { return full.z > full.x ? (x - full.x) / (full.z - full.x) : 0.f; };
        // Frame y runs up and v runs down, hence the flip. A quarter filled from the bottom has y
        // 0 to 0.25 and takes v 1 to 0.75, the sprite's bottom quarter.
        auto V = [&](float y) { return full.w > full.y ? 1 - (y - full.y) / (full.w - full.y) : 0.f; };
        q.uv = {U(f.x), V(f.w), U(f.z), V(f.y)};
        q.frame = f;
    }
    out.push_back(q);
}

int UiPainter::SnapTextSize(float wanted) {
    const int px = std::max(1, static_cast<int>(std::lround(wanted)));
    // Adding 2 before the integer division rounds to the nearest multiple of 4, halves upwards: 25
    // gives 24, 26 gives 28.
    return px <= 24 ? px : (px + 2) / 4 * 4;
}

Vec4 UiPainter::TextFrame(const UiDrawItem& it, float w, float h) {
    const float ew = glm::length(it.corners[3] - it.corners[0]), eh = glm::length(it.corners[1] - it.corners[0]);
    if (ew <= 0 || eh <= 0) return {0, 0, 0, 0};
    const float fw = w / ew, fh = h / eh;
    const int a = static_cast<int>(it.text->alignment);
    // The alignment counts left to right, then row by row downwards, so 5 is column 2 of the
    // middle row.
    int col = a % 3, row = a / 3;  // row 0 upper, 2 lower
    if (it.text->rightToLeft && col != 1) col = 2 - col;
    const float x0 = col == 0 ? 0 : col == 1 ? 0.5f - fw / 2 : 1 - fw;
    const float y0 = row == 0 ? 1 - fh : row == 1 ? 0.5f - fh / 2 : 0;
    // The frame may leave 0..1: a centred text 1.5 times the element's width spans -0.25 to 1.25
    // and overflows evenly.
    return {x0, y0, x0 + fw, y0 + fh};
}

void UiPainter::Draw(GlRenderer& r) {
    items_.clear();
    CollectUiDrawList(items_);
    if (items_.empty()) return;
    r.BeginUi();
    bool clipping = false;
    for (const UiDrawItem& it : items_) {
        // A clipped item sets its rectangle every time, since neighbours in the list may have
        // different ones; an unclipped item only needs a call when clipping was on.
        if (it.clipped != clipping || it.clipped) {
            r.ClipUi(it.clipped, {it.clip.x, it.clip.y, it.clip.width, it.clip.height});
            clipping = it.clipped;
        }
        if (it.image) {
            quads_.clear();
            ImageQuads(it, quads_);
            GLuint tex = it.sprite ? r.Texture(it.sprite) : 0;
            for (UiQuad& q : quads_) {
                q.texture = tex;
                r.DrawUi(q);
            }
        } else if (it.text && !it.text->text.empty()) {
            const float ew = glm::length(it.corners[3] - it.corners[0]);
            TextStyle style;
            const float wanted = std::max(1.f, it.text->fontSize * it.pixelScale);
            style.pixelSize = SnapTextSize(wanted);
            // A font size of 10 at scale 2.5 wants 25 pixels and is shaped at 24, so k is about
            // 1.04. Lengths passed to shaping are divided by k, and the finished picture is
            // multiplied by it.
            const float k = wanted / static_cast<float>(style.pixelSize);  // drawn size over shaped size
            // Shaped in its colour (emoji keep theirs); alpha is applied here, so fades do not reshape.
            auto q8 = [](float v) { return std::round(std::clamp(v, 0.f, 1.f) * 255.f) / 255.f; };
            style.color = Color(q8(it.color.r), q8(it.color.g), q8(it.color.b), 1);
            style.bold = it.text->bold;
            if (it.text->outline > 0) {
                style.outline = std::max(1, static_cast<int>(std::lround(it.text->outline * it.pixelScale / k)));
                style.outlineColor = it.text->outlineColor;
            }
            // Rounded up so that a fraction of a pixel does not force an early line break.
            style.maxWidth = it.text->wrap ? std::max(1, static_cast<int>(std::ceil(ew / k))) : 0;
            const int col = static_cast<int>(it.text->alignment) % 3;
            int c = it.text->rightToLeft && col != 1 ? 2 - col : col;
            style.align = c == 0 ? TextAlign::Left : c == 1 ? TextAlign::Center : TextAlign::Right;
            auto img = TextCache::Get().Render(it.text->text, style);
            if (!img || img->empty()) continue;
            UiQuad q = Base(it);
            // The picture already holds its colours, so the quad stays white and adds only the
            // alpha.
            q.color = Color(1, 1, 1, it.color.a);
            q.frame = TextFrame(it, static_cast<float>(img->width) * k, static_cast<float>(img->height) * k);
            q.texture = r.Texture(*img);
            if (q.texture) r.DrawUi(q);
        }
    }
    r.EndUi();
}

}  // namespace qv
