/*
 * Renders short texts and emoji through the text module and judges the results by their pixels,
 * with no stored reference pictures. Small helpers read the alpha channel to find where ink lies,
 * and the shaping tests use them to check order, wrapping, alignment, outlines and fallback
 * between fonts. Where order matters, a part is shaped on its own and searched for inside the
 * whole line. The font list and the text cache are reached through global access, so tests that
 * change them put back working settings before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/text/emoji.h"
#include "platform/text/font_table.h"
#include "platform/text/text_cache.h"
#include "platform/text/text_shaper.h"
#include "support/log_capture.h"

namespace qv {
namespace {

// Pixels are rows of four bytes with alpha last: at width 10, pixel (2, 1) has its alpha at (10 +
// 2) * 4 + 3 = 51. There is no bounds check, so callers must keep x and y inside the image.
int Alpha(const TextImage& img, int x, int y) { return img.rgba[(size_t(y) * img.width + x) * 4 + 3]; }

// Starts at the first alpha byte and steps by whole pixels. The threshold of 128 leaves out faint
// edge pixels, so the count reflects solid strokes.
int InkPixels(const TextImage& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}

// First and last column with ink in rows [y0, y1).
std::pair<int, int> InkColumns(const TextImage& img, int y0 = 0, int y1 = -1) {
    // A negative y1 stands for the full height, since a default argument cannot refer to img.
    if (y1 < 0) y1 = img.height;
    // With no ink in the rows, the result stays {width, -1}. Callers rely on this: a second value
    // of 0 or more means that ink was found.
    int lo = img.width, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            if (Alpha(img, x, y) > 64) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}

using test::LogCapture;

TEST(TextShaping, EveryScriptDrawsWithRealGlyphs) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"latin", "Victory! Level 12"},
        {"chinese", "胜利！第十二关"},
        {"arabic", "مرحبا بالعالم"},
        {"mixed", "Level 3 مستوى 钻石 💎"},
        {"symbols", "★ ✓ ✗ → ∞ ☒ × 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A substitute box would also leave ink, so the pixel counts below cannot show that a
        // glyph is missing; this check does.
        EXPECT_TRUE(MissingGlyphs(c.text).empty());
        TextStyle style;
        style.pixelSize = 32;
        TextImage img = ShapeText(c.text, style);
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
        EXPECT_GT(InkPixels(img), 200);
        EXPECT_GT(img.baseline, 0);
        EXPECT_LE(img.baseline, img.height);
        // Measuring must agree with drawing to the pixel, or layout based on the measured size
        // would not fit the picture.
        const Vec2 size = MeasureText(c.text, style);
        EXPECT_EQ(int(size.x), img.width);
        EXPECT_EQ(int(size.y), img.height);
    }
}

// Shapes the word alone and with its number, then lays the lone word over the right edge of the
// mixed line. In right-to-left text the word comes first and so stands at the right, with the
// number to its left.
TEST(TextShaping, ArabicWordStaysRightOfItsNumber) {
    TextStyle style;
    style.pixelSize = 40;
    const TextImage mixed = ShapeText("مستوى 12", style);
    const TextImage word = ShapeText("مستوى", style);
    ASSERT_FALSE(mixed.empty());
    // Equal heights let both images share the same y below, and the greater width makes off
    // positive, so off + x stays inside the mixed image.
    ASSERT_EQ(mixed.height, word.height);
    ASSERT_GT(mixed.width, word.width);
    // The word alone must reappear at the right edge of the mixed line.
    const int off = mixed.width - word.width;
    long diff = 0, ink = 0;
    for (int y = 0; y < word.height; ++y)
        for (int x = 0; x < word.width; ++x) {
            diff += std::abs(Alpha(mixed, off + x, y) - Alpha(word, x, y));
            ink += Alpha(word, x, y);
        }
    // The summed difference is measured against the word's own ink, so the 5 percent allowance
    // does not depend on the image size.
    EXPECT_LT(double(diff), 0.05 * double(ink));
    // The digits are the ink left of the word.
    const auto [lo, hi] = InkColumns(mixed);
    EXPECT_LT(lo, off / 2);
    EXPECT_EQ(hi, off + InkColumns(word).second);
    EXPECT_GT(InkColumns(ShapeText("12", style)).second, 0);
}

// How closely `part` matches `whole`, baselines aligned, at its best column offset within [0, maxOff]:
// the summed alpha difference as a fraction of the ink of `part`.
double BestMatch(const TextImage& whole, const TextImage& part, int maxOff) {
    // Stays at this huge value when part is wider than whole and no offset can be tried, which
    // fails a check for a close match.
    double best = 1e9;
    long ink = 0;
    for (size_t i = 3; i < part.rgba.size(); i += 4) ink += part.rgba[i];
    // Row y of part is compared with row y + dy of whole. With baselines 30 and 28, dy is 2 and
    // row 0 of part meets row 2 of whole.
    const int dy = whole.baseline - part.baseline;
    for (int off = 0; off <= maxOff && off + part.width <= whole.width; ++off) {
        long diff = 0;
        // Starts at -dy when dy is negative, so that y + dy never falls below 0; rows of part that
        // lie outside whole are left out of the sum.
        for (int y = std::max(0, -dy); y < part.height && y + dy < whole.height; ++y)
            for (int x = 0; x < part.width; ++x)
                diff += std::abs(Alpha(whole, off + x, y + dy) - Alpha(part, x, y));
        // The lower bound of 1 avoids a division by zero when part has no ink.
        best = std::min(best, double(diff) / double(std::max(ink, 1L)));
    }
    return best;
}

// Searches the shaped line for the digits in reading order and again for the same digits reversed.
// Checking both directions shows that the match can tell the two apart, and that a close match is
// not just a loose threshold.
TEST(TextShaping, NumbersKeepTheirOrderInsideArabic) {
    TextStyle style;
    style.pixelSize = 40;
    struct Case {
        const char* text;
        const char* digits;
        const char* reversed;
    } cases[] = {
        {"مستوى 12", "12", "21"},
        {"جار التحميل...(100%)", "100", "001"},
        {"مستوى 305 من 35", "305", "503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextImage line = ShapeText(c.text, style);
        const TextImage right = ShapeText(c.digits, style), wrong = ShapeText(c.reversed, style);
        ASSERT_FALSE(line.empty());
        // Passing the whole line width as the largest offset leaves the real limit to the fit test
        // inside BestMatch, so the digits may stand anywhere in the line.
        EXPECT_LT(BestMatch(line, right, line.width), 0.1);
        EXPECT_GT(BestMatch(line, wrong, line.width), 0.3);
    }
}

// Covers breaks at spaces, breaks in text that has none, and a break inside a word that is wider
// than the line.
TEST(TextShaping, WrapsWithinMaxWidth) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"words", "The quick brown fox jumps over the lazy dog and keeps on running"},
        {"chinese without spaces", "这是一段很长的中文文本用于测试自动换行功能是否正常"},
        {"arabic", "هذا نص عربي طويل لاختبار التفاف الأسطر في الصورة"},
        {"one word longer than a line", "Supercalifragilisticexpialidocious-and-longer-still"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.pixelSize = 24;
        style.maxWidth = 200;
        const TextImage img = ShapeText(c.text, style);
        EXPECT_GE(img.lines, 3);
        EXPECT_LE(img.width, 200);
        // The height is an exact multiple of lineHeight, which is what lets the loop below cut the
        // image into one band of rows per line.
        EXPECT_EQ(img.height, img.lines * img.lineHeight);
        // Every line carries ink: nothing was dropped into an empty line.
        for (int l = 0; l < img.lines; ++l)
            EXPECT_GE(InkColumns(img, l * img.lineHeight, (l + 1) * img.lineHeight).second, 0) << "line " << l;
    }
    // maxWidth keeps its default here, so the long sentence stays on one line and only explicit
    // newlines start new ones.
    TextStyle oneLine;
    oneLine.pixelSize = 24;
    EXPECT_EQ(ShapeText(cases[0].text, oneLine).lines, 1);
    EXPECT_EQ(ShapeText("one\ntwo\nthree", oneLine).lines, 3);
}

TEST(TextShaping, AlignsShortLines) {
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextStyle style;
        style.pixelSize = 24;
        style.align = align;
        const TextImage img = ShapeText("ab\nthis line is much longer", style);
        ASSERT_EQ(img.lines, 2);
        // Looks at the rows of the first line alone. The longer second line sets the image width,
        // which gives the short line room to move.
        const auto [lo, hi] = InkColumns(img, 0, img.lineHeight);
        const int mid = (lo + hi) / 2;
        const int want = align == TextAlign::Left ? 0 : align == TextAlign::Center ? img.width / 2 : img.width;
        const int got = align == TextAlign::Left ? lo : align == TextAlign::Center ? mid : hi;
        // Glyph ink need not touch the edge of its line, and hi is a column index that can reach
        // width - 1 at most, hence the tolerance of 6 pixels.
        EXPECT_NEAR(got, want, 6) << int(align);
    }
}

TEST(TextShaping, ColourAndBadInput) {
    TextStyle style;
    style.color = Color(1, 0, 0, 1);
    const TextImage red = ShapeText("Hi", style);
    // Fully transparent pixels are skipped. Partly covered edge pixels must still hold full red,
    // so colour is not multiplied by alpha.
    for (size_t i = 0; i < red.rgba.size(); i += 4)
        if (red.rgba[i + 3]) {
            ASSERT_TRUE(red.rgba[i] == 255 && red.rgba[i + 1] == 0 && red.rgba[i + 2] == 0);
        }

    EXPECT_TRUE(ShapeText("", style).empty());
    LogCapture log;
    // The bytes 0xFF and 0xFE cannot occur in UTF-8. The readable part must still be drawn, and
    // the two bad bytes together give one log line.
    const TextImage bad = ShapeText("ok\xff\xfe", style);
    EXPECT_FALSE(bad.empty());
    EXPECT_EQ(log.lines.size(), 1u);
    bool valid = true;
    // Covers sequences of one, two, three and four bytes in turn.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x92\x8e", &valid), U"a\u00e9\u4e2d\U0001F48E");
    EXPECT_TRUE(valid);
    // These two bytes would spell "/" in a longer form than needed, which UTF-8 forbids; each byte
    // becomes its own replacement character.
    EXPECT_EQ(DecodeUtf8("\xc0\xaf", &valid), U"\uFFFD\uFFFD");  // overlong
    EXPECT_FALSE(valid);
}

// Shapes the same text with and without an outline and compares pixel by pixel. The outline adds 3
// pixels on every side, so both dimensions grow by 6 and the baseline moves down by 3.
TEST(TextShaping, OutlineRingsTheGlyphsAndKeepsTheirFace) {
    TextStyle style;
    style.pixelSize = 40;
    style.bold = true;
    const TextImage plain = ShapeText("17/20", style);
    style.outline = 3;
    style.outlineColor = Color(0, 0, 0.2f, 1);
    const TextImage ringed = ShapeText("17/20", style);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(ringed.width, plain.width + 6);
    EXPECT_EQ(ringed.height, plain.height + 6);
    EXPECT_EQ(ringed.baseline, plain.baseline + 3);
    int face = 0, faceKept = 0, ring = 0, ringNearInk = 0;
    for (int y = 0; y < ringed.height; ++y)
        for (int x = 0; x < ringed.width; ++x) {
            const uint8_t* p = &ringed.rgba[(size_t(y) * ringed.width + x) * 4];
            // Maps a pixel of the outlined image back to the plain one. The result can be negative
            // or too large in the added border, so inside must be tested before Alpha is called.
            const int sx = x - 3, sy = y - 3;
            const bool inside = sx >= 0 && sy >= 0 && sx < plain.width && sy < plain.height;
            // Pixels that the plain text covers only partly count neither as face nor as ring,
            // since there the two colours blend.
            if (inside && Alpha(plain, sx, sy) == 255) {
                ++face;
                faceKept += p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
            } else if (p[3] > 200 && (!inside || Alpha(plain, sx, sy) == 0)) {
                ++ring;
                // Every opaque ring pixel is dark and lies within the outline's reach of the glyphs.
                bool near = false;
                // Searches one pixel further than the outline's width of 3, and stops as soon as a
                // glyph pixel is found.
                for (int dy = -4; dy <= 4 && !near; ++dy)
                    for (int dx = -4; dx <= 4 && !near; ++dx) {
                        const int qx = sx + dx, qy = sy + dy;
                        near = qx >= 0 && qy >= 0 && qx < plain.width && qy < plain.height && Alpha(plain, qx, qy) > 128;
                    }
                // The outline's blue of 0.2 is 51 out of 255, so the limit for blue is looser than
                // the one for red.
                ringNearInk += near && p[0] < 60 && p[2] < 90;
            }
        }
    EXPECT_GT(face, 200);
    EXPECT_EQ(faceKept, face) << "the glyphs' own pixels stay white";
    EXPECT_GT(ring, face / 3) << "a ring of some thickness";
    EXPECT_EQ(ringNearInk, ring);
}

TEST(TextShaping, MissingFontFileFallsBackToTheNext) {
    // A copy of the list, put back at the end so that later tests find their fonts. The checks in
    // between are EXPECTs, since a failing ASSERT would return before that.
    const std::vector<FontFile> saved = FontFiles();
    std::vector<FontFile> broken = saved;
    for (auto& f : broken)
        if (f.role == FontRole::Latin) f.path = "missing/NoSuchFont.ttf";
    SetFontFiles(broken);
    {
        LogCapture log;
        TextStyle style;
        const TextImage img = ShapeText("Still readable", style);
        EXPECT_GT(InkPixels(img), 100);
        EXPECT_TRUE(MissingGlyphs("Still readable").empty());
        // Shaping and the glyph check both need the Latin font, yet its failure must be logged
        // once, not at each use.
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& s) { return s.find("NoSuchFont") != std::string::npos; }),
                  1);
    }
    SetFontFiles(saved);
}

TEST(Emoji, IconsKeepTheirColourAndFitTheSize) {
    for (const char* e : {"\U0001F48E", "\U0001F6E1\uFE0F", "\u2744\uFE0F", "\U0001F3F0", "\U0001F512"}) {
        const TextImage img = RenderEmoji(e, 48);
        ASSERT_FALSE(img.empty()) << e;
        // The longer side fills the requested size; the other may be shorter.
        EXPECT_EQ(std::max(img.width, img.height), 48);
        // Grey pixels have equal channels, so one nearly opaque pixel whose red or green is more
        // than 40 away from blue proves that the icon kept its colour.
        bool coloured = false;
        for (size_t i = 0; i < img.rgba.size() && !coloured; i += 4)
            coloured = img.rgba[i + 3] > 200 && (std::abs(img.rgba[i] - img.rgba[i + 2]) > 40 ||
                                                 std::abs(img.rgba[i + 1] - img.rgba[i + 2]) > 40);
        EXPECT_TRUE(coloured) << e;
    }
    LogCapture log;
    // U+E0001 is an invisible tag character with no picture: the result is empty and the failure
    // is logged.
    EXPECT_TRUE(RenderEmoji("\U000E0001", 48).empty());
    EXPECT_GE(log.lines.size(), 1u);
}

TEST(TextCacheTest, SameTextIsShapedOnce) {
    TextCache& cache = TextCache::Get();
    cache.Clear();
    std::vector<uint64_t> evicted;
    // The hook holds a reference to the local vector, so it must be removed before this test
    // returns.
    cache.SetEvictHook([&](uint64_t id) { evicted.push_back(id); });
    TextStyle style;
    auto a = cache.Render("Coins: 120", style);
    // Taken after the first render, so that the check does not depend on what earlier tests added
    // to the counter.
    const size_t misses = cache.misses();
    auto b = cache.Render("Coins: 120", style);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache.misses(), misses);
    EXPECT_GE(cache.hits(), 1u);
    EXPECT_GT(a->id, 0u);
    EXPECT_EQ(a->version, 1u);

    // Colour, wrap width and outline each have to be part of the cache key, or a text would come
    // back in the wrong look.
    TextStyle other = style;
    other.color = Color(1, 0, 0);
    auto c = cache.Render("Coins: 120", other);
    EXPECT_NE(c->id, a->id);
    other = style;
    other.maxWidth = 50;
    EXPECT_NE(cache.Render("Coins: 120", other)->id, a->id);
    other = style;
    other.outline = 2;
    EXPECT_NE(cache.Render("Coins: 120", other)->id, a->id);

    cache.SetCapacity(2);  // drops the least recently used: the first two
    // Four entries exist by now, made in the order plain, red, narrow, outlined. The second plain
    // render came before the red one, so plain and red are the oldest.
    EXPECT_EQ(evicted, (std::vector<uint64_t>{a->id, c->id}));
    EXPECT_EQ(cache.size(), 2u);
    auto again = cache.Render("Coins: 120", style);
    EXPECT_NE(again->id, a->id);  // ids are never reused
    EXPECT_FALSE(again->empty());

    // A byte budget drops old pictures too, but never the one just made.
    evicted.clear();
    // One byte is less than any picture here needs, so the older of the two entries goes and the
    // newest stays despite the budget.
    cache.SetCapacity(1024, 1);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), again->rgba.size());
    EXPECT_EQ(evicted.size(), 1u);
    cache.SetEvictHook({});
    cache.SetCapacity(1024);
    cache.Clear();
    EXPECT_EQ(cache.bytes(), 0u);
}

// Walks through 115 sizes with a text that needs both Latin and Chinese glyphs, to open far more
// font sizes than ordinary use would.
TEST(TextShaping, ManySizesKeepWorkingAsFontsAreRecycled) {
    TextStyle style;
    for (int size = 6; size <= 120; size += 1) {
        style.pixelSize = size;
        ASSERT_GT(InkPixels(ShapeText("Ag 胜", style)), 0) << size;
    }
    style.pixelSize = 6;  // long since closed: opened again
    EXPECT_GT(InkPixels(ShapeText("Ag 胜", style)), 0);
}

}  // namespace
}  // namespace qv
