/*
 * Turns UTF-8 text into an RGBA image, or only its size. The input is decoded and cleaned, then
 * Shaper::Build cuts it at newlines, gives each character a bidi level and a font, wraps the
 * paragraphs and puts the runs of each line in visual order. ShapeText and MeasureText share that
 * layout, which holds pixel widths and one ascent and descent for all lines. ShapeText then draws
 * run by run, blending glyph coverage or emoji pixels into a straight-alpha buffer, and adds the
 * outline last, because that enlarges the finished image.
 */
#include "platform/text/text_shaper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/text/emoji.h"
#include "platform/text/font_set.h"
#include "platform/text/text_script.h"

namespace qv {
namespace {

// A stretch [begin, end) of text_ with one bidi level and one font, always in logical order; an
// odd level reads right to left. Split leaves width at 0 and MakeLine fills it in.
struct Run {
    size_t begin = 0, end = 0;
    int level = 0;
    FontRole role = FontRole::Latin;
    int width = 0;
};

struct Line {
    std::vector<Run> runs;  // visual order, left to right
    int width = 0;
};

// ascent and descent are the largest over the whole text, not per line, so every line gets the
// same height and line i starts at i * (ascent + descent).
struct Layout {
    std::vector<Line> lines;
    int ascent = 0, descent = 0;
    int width = 0;
};

// Keeps a reference to the text, so the string must outlive the Shaper; both callers hold it in a
// local variable. Build fills levels_ and roles_, while Utf8, Prepare and Measure work on any run
// afterwards.
class Shaper {
public:
    Shaper(const std::u32string& text, const TextStyle& style)
        : text_(text), bold_(style.bold), size_(std::clamp(style.pixelSize, 1, 512)), maxWidth_(style.maxWidth) {}

    // The loop runs one step past the last character so that the end of the text closes a
    // paragraph just as a newline does. "a\n" therefore gives two paragraphs, the second one empty
    // but still a line with height. With no fonts ready the layout has no lines, which ShapeText
    // turns into an empty image.
    Layout Build() {
        Layout out;
        if (!FontSet::Get().Ready()) return out;
        size_t start = 0;
        for (size_t i = 0; i <= text_.size(); ++i) {
            if (i == text_.size() || text_[i] == '\n') {
                Paragraph(start, i, out);
                start = i + 1;
            }
        }
        TTF_Font* latin = FontSet::Get().Font(FontRole::Latin, bold_, size_);
        // The Latin font sets a minimum height, so empty lines and lines of emoji alone still have
        // one. Without that font the size stands in: 20 gives at least 20 above and 5 below the
        // baseline. SDL_ttf reports descent as a negative number, hence the minus sign.
        out.ascent = std::max(out.ascent, latin ? TTF_FontAscent(latin) : size_);
        out.descent = std::max(out.descent, latin ? -TTF_FontDescent(latin) : size_ / 4);
        for (auto& l : out.lines) out.width = std::max(out.width, l.width);
        return out;
    }

    // Characters stay in logical order even for right-to-left runs; the direction set in Prepare
    // lets the shaping put the glyphs in visual order.
    std::string Utf8(const Run& r) const {
        std::string s;
        for (size_t i = r.begin; i < r.end; ++i) AppendUtf8(s, text_[i]);
        return s;
    }

    // Direction and script are settings that stay on the font object, so they must be set again
    // before each measuring or drawing of a run; otherwise the values of the previous run would
    // apply.
    TTF_Font* Prepare(const Run& r) const {
        TTF_Font* f = FontSet::Get().Font(r.role, bold_, size_);
        if (!f) return nullptr;
        TTF_SetFontDirection(f, (r.level & 1) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, ScriptTag(r.role));
        return f;
    }

    // A run that can't be measured counts as 0 wide and takes no room in its line.
    int Measure(const Run& r) const {
        if (r.begin == r.end) return 0;
        const std::string s = Utf8(r);
        if (r.role == FontRole::Emoji) return RenderEmojiRun(s, size_).width;
        TTF_Font* f = Prepare(r);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    bool bold() const { return bold_; }
    int size() const { return size_; }

private:
    // Runs of one level and one font over [b, e), logical order.
    std::vector<Run> Split(size_t b, size_t e) const {
        std::vector<Run> runs;
        for (size_t i = b; i < e; ++i) {
            if (runs.empty() || runs.back().level != levels_[i] || runs.back().role != roles_[i])
                runs.push_back({i, i + 1, levels_[i], roles_[i], 0});
            else
                runs.back().end = i + 1;
        }
        return runs;
    }

    // Works on [b, e) without the newline. levels_ and roles_ are indexed by position in the whole
    // text but hold real values only for the current paragraph, so Wrap and MakeLine, which read
    // them through Split, have to run before the next call resets them.
    void Paragraph(size_t b, size_t e, Layout& out) {
        levels_.assign(text_.size(), 0);
        roles_.assign(text_.size(), FontRole::Latin);
        const size_t n = e - b;
        if (n > 0) {
            std::vector<FriBidiChar> chars(text_.begin() + b, text_.begin() + e);
            std::vector<FriBidiCharType> types(n);
            std::vector<FriBidiBracketType> brackets(n);
            std::vector<FriBidiLevel> levels(n);
            fribidi_get_bidi_types(chars.data(), FriBidiStrIndex(n), types.data());
            fribidi_get_bracket_types(chars.data(), FriBidiStrIndex(n), types.data(), brackets.data());
            // A neutral base direction lets FriBidi take it from the first strong character of the
            // paragraph. The call returns 0 on failure, and then everything is laid out left to
            // right at level 0.
            FriBidiParType dir = FRIBIDI_PAR_ON;
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(n), &dir,
                                                     levels.data()))
                std::fill(levels.begin(), levels.end(), FriBidiLevel(0));
            const FontRole* prev = nullptr;
            for (size_t i = 0; i < n; ++i) {
                levels_[b + i] = levels[i];
                ChooseRole(text_[b + i], prev, bold_, size_, roles_[b + i]);
                // Points into roles_, which is not resized during the loop, so the next character
                // sees the font just chosen here.
                prev = &roles_[b + i];
            }
            // A leading neutral takes the font of what follows it.
            size_t first = b;
            while (first < e && Classify(text_[first]) == Script::Common) ++first;
            // If the paragraph is neutral throughout, first equals e and nothing changes. Emoji is
            // left out so that spaces or punctuation before an icon keep their text font.
            for (size_t i = b; i < first && first < e; ++i)
                if (Provides(roles_[first], bold_, size_, text_[i]) && roles_[first] != FontRole::Emoji)
                    roles_[i] = roles_[first];
        }
        for (auto [lb, le] : Wrap(b, e)) out.lines.push_back(MakeLine(lb, le, out));
    }

    // Line ranges in logical order: greedy over break opportunities.
    std::vector<std::pair<size_t, size_t>> Wrap(size_t b, size_t e) const {
        // Without a width limit, or with fewer than two characters, the paragraph is one line. An
        // empty paragraph also yields its range {b, e}, which is what keeps blank lines.
        if (maxWidth_ <= 0 || e - b < 2) return {{b, e}};
        std::vector<size_t> breaks;  // piece starts
        breaks.push_back(b);
        for (size_t i = b + 1; i < e; ++i) {
            const char32_t p = text_[i - 1], c = text_[i];
            const bool afterSpace = IsSpace(p) && !IsSpace(c);
            // CJK text has no spaces between words, so a line may break on either side of such a
            // character, except before a space or before punctuation that must not start a line.
            const bool aroundCjk = (IsCjk(c) || IsCjk(p)) && !NoLineStart(c) && !IsSpace(c);
            if (afterSpace || aroundCjk) breaks.push_back(i);
        }
        breaks.push_back(e);
        std::vector<std::pair<size_t, size_t>> lines;
        size_t lineStart = b;
        int lineWidth = 0;
        for (size_t k = 0; k + 1 < breaks.size();) {
            const size_t pb = breaks[k], pe = breaks[k + 1];
            size_t trimmed = pe;
            while (trimmed > pb && IsSpace(text_[trimmed - 1])) --trimmed;
            // full includes trailing spaces and ink does not: spaces at a line's end may hang over
            // the limit. With a limit of 100, "foo " of full 45 and ink 40 leaves room for a next
            // piece with ink 55 even if its own space makes it 63 wide; ink 56 would start a new
            // line.
            int full = 0, ink = 0;
            for (const auto& r : Split(pb, pe)) {
                const int w = Measure(r);
                full += w;
                if (r.begin < trimmed) {
                    Run t = r;
                    t.end = std::min(r.end, trimmed);
                    ink += t.end == r.end ? w : Measure(t);
                }
            }
            // Inserting from the back at the same place leaves the list ascending: for "abcd " at
            // 0, breaks {0, 5} become {0, 1, 2, 3, 5}, and the last piece keeps the space. The
            // length test ends the splitting, since a single character that is too wide must be
            // accepted as it is.
            if (ink > maxWidth_ && trimmed - pb > 1) {
                // A word wider than the whole line is broken between its characters.
                for (size_t i = trimmed - 1; i > pb; --i) breaks.insert(breaks.begin() + long(k) + 1, i);
                continue;  // the same position again, now one character long
            }
            // The first test prevents an empty line when the very first piece is already too wide.
            if (pb > lineStart && lineWidth + ink > maxWidth_) {
                lines.push_back({lineStart, pb});
                lineStart = pb;
                lineWidth = 0;
            }
            lineWidth += full;
            ++k;
        }
        lines.push_back({lineStart, e});
        return lines;
    }

    Line MakeLine(size_t b, size_t e, Layout& layout) const {
        while (e > b && IsSpace(text_[e - 1])) --e;
        Line line;
        // Trailing spaces were cut off first, so they affect neither the line's width nor its
        // alignment.
        line.runs = Split(b, e);
        for (auto& r : line.runs) {
            r.width = Measure(r);
            line.width += r.width;
            if (r.role == FontRole::Emoji) continue;
            if (TTF_Font* f = FontSet::Get().Font(r.role, bold_, size_)) {
                layout.ascent = std::max(layout.ascent, TTF_FontAscent(f));
                layout.descent = std::max(layout.descent, -TTF_FontDescent(f));
            }
        }
        // Bidi rule L2: from the highest level down to the lowest odd one, reverse every sequence of
        // runs at that level or above.
        int maxLevel = 0, minOdd = 1000;
        for (auto& r : line.runs) {
            maxLevel = std::max(maxLevel, r.level);
            if (r.level & 1) minOdd = std::min(minOdd, r.level);
        }
        // Runs at levels 0 1 2 1 0, named A B C D E, show the effect: level 2 reverses C alone,
        // level 1 reverses B C D, and the result is A D C B E. With no odd level minOdd stays at
        // 1000 and the loop doesn't run.
        for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
            for (size_t i = 0; i < line.runs.size();) {
                if (line.runs[i].level < lvl) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < line.runs.size() && line.runs[j].level >= lvl) ++j;
                std::reverse(line.runs.begin() + i, line.runs.begin() + j);
                i = j;
            }
        }
        return line;
    }

    const std::u32string& text_;
    bool bold_;
    int size_;
    int maxWidth_;
    std::vector<int> levels_;
    std::vector<FontRole> roles_;
};

// Rounds to nearest, so 0.5 becomes 128, and clamps colours outside 0 to 1 instead of letting them
// wrap around.
uint8_t ToByte(float v) { return uint8_t(std::clamp(std::lround(v * 255.f), 0L, 255L)); }

// Straight-alpha "over" of one pixel.
void BlendOver(uint8_t* d, float r, float g, float b, float a) {
    // Also guards the divisions below: with a above 0, oa is above 0 too. On an empty pixel k is 0
    // and the source colour is stored unchanged.
    if (a <= 0) return;
    const float da = d[3] / 255.f;
    const float oa = a + da * (1 - a);
    const float k = da * (1 - a);
    d[0] = ToByte((r * a + d[0] / 255.f * k) / oa);
    d[1] = ToByte((g * a + d[1] / 255.f * k) / oa);
    d[2] = ToByte((b * a + d[2] / 255.f * k) / oa);
    d[3] = ToByte(oa);
}

// Puts a ring of `w` pixels in `c` around the glyphs: the image grows by w on every side, and every
// pixel of the ring takes the strongest glyph coverage within w (softened over its last pixel).
void AddOutline(TextImage& img, int w, Color c) {
    const int ow = img.width + 2 * w, oh = img.height + 2 * w;
    std::vector<uint8_t> out(size_t(ow) * oh * 4, 0);
    struct Reach {
        int dx, dy;
        float weight;
    };
    std::vector<Reach> disc;
    for (int dy = -w; dy <= w; ++dy)
        for (int dx = -w; dx <= w; ++dx) {
            const float d = std::sqrt(float(dx * dx + dy * dy));
            // Weight is 1 up to a distance of w - 0.5 and falls to 0 at w + 0.5. For w = 2, offset
            // (1, 1) counts fully, (2, 0) half, (2, 1) about 0.26, and (2, 2) is left out. The
            // list grows with the square of w and is walked for each output pixel.
            if (d <= w + 0.5f) disc.push_back({dx, dy, std::clamp(w + 0.5f - d, 0.f, 1.f)});
        }
    auto alphaAt = [&img](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
        return img.rgba[(size_t(y) * img.width + x) * 4 + 3] / 255.f;
    };
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            float ring = 0;
            for (const Reach& r : disc) ring = std::max(ring, alphaAt(x - w + r.dx, y - w + r.dy) * r.weight);
            uint8_t* d = &out[(size_t(y) * ow + x) * 4];
            // The ring goes down first and the glyph over it, so soft glyph edges blend into the
            // outline colour rather than into transparency.
            if (ring > 0) BlendOver(d, c.r, c.g, c.b, ring * c.a);
            const int sx = x - w, sy = y - w;
            if (sx < 0 || sy < 0 || sx >= img.width || sy >= img.height) continue;
            const uint8_t* p = &img.rgba[(size_t(sy) * img.width + sx) * 4];
            if (p[3]) BlendOver(d, p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
        }
    img.rgba = std::move(out);
    img.width = ow;
    img.height = oh;
    img.baseline += w;
}

}  // namespace


// Tabs become spaces before the control filter, which could otherwise drop them. Newlines pass
// because Build needs them to separate paragraphs; other control characters are removed.
static std::u32string Prepare(std::string_view utf8) {
    bool valid = true;
    std::u32string text = DecodeUtf8(utf8, &valid);
    if (!valid) QV_LOG_WARN("text: invalid UTF-8 in \"%.*s\", shown as U+FFFD", int(utf8.size()), utf8.data());
    std::u32string clean;
    clean.reserve(text.size());
    for (char32_t c : text) {
        if (c == '\t') c = ' ';
        if (c == '\n' || Classify(c) != Script::Control) clean += c;
    }
    return clean;
}

Vec2 MeasureText(std::string_view utf8, const TextStyle& style) {
    const std::u32string text = Prepare(utf8);
    if (text.empty()) return Vec2(0);
    Shaper shaper(text, style);
    Layout layout = shaper.Build();
    return Vec2(float(layout.width), float(layout.lines.size() * size_t(layout.ascent + layout.descent)));
}

TextImage ShapeText(std::string_view utf8, const TextStyle& style) {
    TextImage img;
    const std::u32string text = Prepare(utf8);
    if (text.empty()) return img;
    Shaper shaper(text, style);
    Layout layout = shaper.Build();
    if (layout.lines.empty() || layout.width <= 0) return img;
    const int lineHeight = layout.ascent + layout.descent;
    img.width = layout.width;
    img.height = lineHeight * int(layout.lines.size());
    img.baseline = layout.ascent;
    img.lineHeight = lineHeight;
    img.lines = int(layout.lines.size());
    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
    const Color col = style.color;

    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const Line& line = layout.lines[li];
        const int top = int(li) * lineHeight;
        // Alignment is relative to the widest line, not to maxWidth. No line is wider than the
        // image, so x starts at 0 or more.
        int x = style.align == TextAlign::Left     ? 0
                : style.align == TextAlign::Center ? (img.width - line.width) / 2
                                                   : img.width - line.width;
        for (const Run& r : line.runs) {
            const std::string s = shaper.Utf8(r);
            if (r.role == FontRole::Emoji) {
                // Colour icons keep their own colours; only the text's alpha applies.
                TextImage e = RenderEmojiRun(s, layout.ascent);
                // The icon's bottom edge sits a third of the descent below the baseline.
                const int ey = top + layout.ascent - e.height + layout.descent / 3;
                for (int y = 0; y < e.height; ++y) {
                    if (ey + y < 0 || ey + y >= img.height) continue;
                    for (int xx = 0; xx < e.width && x + xx < img.width; ++xx) {
                        const uint8_t* p = &e.rgba[(size_t(y) * e.width + xx) * 4];
                        BlendOver(&img.rgba[(size_t(ey + y) * img.width + x + xx) * 4], p[0] / 255.f, p[1] / 255.f,
                                  p[2] / 255.f, p[3] / 255.f * col.a);
                    }
                }
                x += r.width;
                continue;
            }
            TTF_Font* f = shaper.Prepare(r);
            // Drawn in white because only the coverage in the alpha channel is used; the style's
            // colour comes in when blending.
            SDL_Surface* raw = f && !s.empty() ? TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})
                                               : nullptr;
            if (raw) {
                SDL_Surface* surf = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                                        ? raw
                                        : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                if (surf) {
                    // Lines up the baselines of different fonts: with a layout ascent of 40 and a
                    // font ascent of 30, the surface starts 10 pixels below the line's top.
                    const int y0 = top + layout.ascent - TTF_FontAscent(f);
                    for (int y = 0; y < surf->h; ++y) {
                        const int dy = y0 + y;
                        if (dy < 0 || dy >= img.height) continue;
                        // The pitch is in bytes and may include padding, so the row is found
                        // through a byte pointer before reading 32-bit pixels.
                        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                                            size_t(y) * surf->pitch);
                        for (int xx = 0; xx < surf->w; ++xx) {
                            const int dx = x + xx;
                            if (dx < 0 || dx >= img.width) continue;
                            const float a = float(row[xx] >> 24) / 255.f;
                            if (a > 0) BlendOver(&img.rgba[(size_t(dy) * img.width + dx) * 4], col.r, col.g, col.b, a * col.a);
                        }
                    }
                    // When no conversion was needed surf is raw itself, which is freed once below.
                    if (surf != raw) SDL_FreeSurface(surf);
                }
                SDL_FreeSurface(raw);
            }
            // Advances by the width measured in the layout, even if drawing failed, so later runs
            // keep their places.
            x += r.width;
        }
    }
    // The cap of 64 bounds the cost of the outline. Width, height and baseline grow here, while
    // lineHeight keeps its value from the layout.
    if (style.outline > 0) AddOutline(img, std::min(style.outline, 64), style.outlineColor);
    return img;
}

std::vector<char32_t> MissingGlyphs(std::string_view utf8) {
    // Filled in text order, with a character listed again each time it occurs.
    std::vector<char32_t> missing;
    const std::u32string text = Prepare(utf8);
    const FontRole* prev = nullptr;
    FontRole role = FontRole::Latin;
    for (char32_t c : text) {
        if (c == '\n') continue;
        FontRole chosen;
        if (!ChooseRole(c, prev, false, 32, chosen)) missing.push_back(c);
        role = chosen;
        prev = &role;
    }
    return missing;
}

}  // namespace qv
