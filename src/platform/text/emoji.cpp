/*
 * Draws emoji at the one size the font holds and resamples the picture to the size asked for. Both
 * entry points start from RenderNative and end in Scale; they differ in what they fit. A run keeps
 * the font's whole line box, so its baseline lines up with text, while a single icon is first
 * cropped to its visible pixels. Scale divides by the source's width and height, so both callers
 * turn away an empty picture before they reach it.
 */
#include "platform/text/emoji.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/text/font_set.h"

namespace qv {
namespace {

// The glyphs at their native size, straight alpha RGBA.
TextImage RenderNative(std::string_view utf8) {
    TextImage out;
    TTF_Font* font = FontSet::Get().Font(FontRole::Emoji, false, kEmojiStrike);
    if (!font || utf8.empty()) return out;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string s(utf8);
    // The font object is shared through FontSet and keeps its direction between calls, so it is
    // set before each render.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return out;
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(raw);
    if (!surf) return out;
    out.width = surf->w;
    out.height = surf->h;
    out.baseline = TTF_FontAscent(font);
    out.lineHeight = surf->h;
    out.lines = 1;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    // Rows are copied one at a time because the surface's pitch may be wider than width * 4, while
    // `rgba` is tightly packed.
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surf->pixels) + size_t(y) * surf->pitch;
        std::copy(row, row + size_t(surf->w) * 4, out.rgba.begin() + size_t(y) * out.width * 4);
    }
    SDL_FreeSurface(surf);
    return out;
}

// Area-averaged resampling with alpha weighting, so edges do not pick up dark fringes.
TextImage Scale(const TextImage& src, int w, int h) {
    TextImage out;
    out.width = std::max(1, w);
    out.height = std::max(1, h);
    out.lines = 1;
    out.lineHeight = out.height;
    out.baseline = int(std::lround(src.baseline * double(out.height) / src.height));
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    // Source pixels per output pixel. From 136 to 32 wide sx is 4.25, so output column 1 covers
    // 4.25 to 8.5: source column 4 counts 0.75, columns 5 to 7 count 1 and column 8 counts 0.5.
    const double sx = double(src.width) / out.width, sy = double(src.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < out.width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int yy = int(y0); yy < std::min(src.height, int(std::ceil(y1))); ++yy) {
                const double wy = std::min(y1, yy + 1.0) - std::max(y0, double(yy));
                for (int xx = int(x0); xx < std::min(src.width, int(std::ceil(x1))); ++xx) {
                    const double wgt = wy * (std::min(x1, xx + 1.0) - std::max(x0, double(xx)));
                    const uint8_t* p = &src.rgba[(size_t(yy) * src.width + xx) * 4];
                    // Colour is weighted by alpha, then divided by the alpha sum below. An opaque
                    // red pixel beside a clear black one, in equal parts, gives full red at alpha
                    // 128, not a dark red. With no alpha at all the output stays zero.
                    const double a = p[3] / 255.0 * wgt;
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                    area += wgt;
                }
            }
            uint8_t* d = &out.rgba[(size_t(y) * out.width + x) * 4];
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::clamp(acc[c] / acc[3], 0.0, 255.0));
                d[3] = uint8_t(std::clamp(std::lround(acc[3] / area * 255.0), 0L, 255L));
            }
        }
    }
    return out;
}

bool HasInk(const TextImage& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i]) return true;
    return false;
}

}  // namespace

TextImage RenderEmojiRun(std::string_view utf8, int height) {
    TextImage native = RenderNative(utf8);
    if (native.empty()) return native;
    height = std::clamp(height, 1, 1024);
    // Width follows the native proportions: 136 by 128 at height 32 becomes 34 wide.
    const int w = int(std::lround(native.width * double(height) / native.height));
    return Scale(native, w, height);
}

TextImage RenderEmoji(std::string_view utf8, int pixelSize) {
    TextImage native = RenderNative(utf8);
    // The ink test also guards the box search below: without a visible pixel x1 and y1 would stay
    // at -1 and the crop would have no valid size.
    if (native.empty() || !HasInk(native)) {
        QV_LOG_WARN("text: no emoji glyph for \"%.*s\"", int(utf8.size()), utf8.data());
        return {};
    }
    // Icons fit by their ink, not by the font's line box.
    int x0 = native.width, y0 = native.height, x1 = -1, y1 = -1;
    for (int y = 0; y < native.height; ++y)
        for (int x = 0; x < native.width; ++x)
            if (native.rgba[(size_t(y) * native.width + x) * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    TextImage ink;
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    // The baseline now counts from the top of the ink, and is clamped because the ink may lie
    // wholly above or below it.
    ink.baseline = std::clamp(native.baseline - y0, 0, ink.height);
    ink.rgba.resize(size_t(ink.width) * ink.height * 4);
    for (int y = 0; y < ink.height; ++y)
        std::copy_n(&native.rgba[(size_t(y + y0) * native.width + x0) * 4], size_t(ink.width) * 4,
                    &ink.rgba[size_t(y) * ink.width * 4]);
    native = std::move(ink);
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The longer side becomes `pixelSize`: ink of 120 by 100 at 48 gives k = 0.4 and a picture of
    // 48 by 40.
    const double k = double(pixelSize) / std::max(native.width, native.height);
    return Scale(native, int(std::lround(native.width * k)), int(std::lround(native.height * k)));
}

}  // namespace qv
