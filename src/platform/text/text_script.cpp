/*
 * Decides which font role draws each character and converts between UTF-8 and code points.
 * Classify sorts a character by its code range, Candidates turns that script into an order of
 * roles, and ChooseRole takes the first role whose font has the glyph. The previous character's
 * role is passed in so that marks and shared punctuation stay in the same run where possible.
 * Glyph checks go through FontSet and so may open font files.
 */
#include "platform/text/text_script.h"

#include "platform/text/font_set.h"
#include "platform/text/text_shaper.h"

namespace qv {

static bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

Script Classify(char32_t c) {
    // The tests run in order and the first match wins. Marks come early because the joiner U+200D
    // also lies in the Common range below, and skin tones and tags would otherwise end up as
    // Latin.
    if (c < 0x20 || c == 0x7F) return Script::Control;
    // Joiners, variation selectors, skin tones, keycap and tag characters belong to the glyph before.
    if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
        (c >= 0x0300 && c <= 0x036F) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F))
        return Script::Mark;
    if (IsArabic(c)) return Script::Arabic;
    if (IsCjk(c)) return Script::Cjk;
    // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61. Digits and
    // punctuation stay outside a to z and are Common.
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Script::Latin : Script::Common;
    if ((c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F)) return Script::Common;
    // Latin is also the answer for everything unlisted, emoji and symbols included; the candidate
    // list then leads them on to a font that has them.
    return Script::Latin;
}

const std::vector<FontRole>& Candidates(Script s) {
    using R = FontRole;
    static const std::vector<R> arabic{R::Arabic, R::ArabicAlt, R::Latin, R::Cjk, R::Symbols, R::SymbolsAlt, R::Math,
                                       R::Emoji};
    static const std::vector<R> cjk{R::Cjk, R::Latin, R::Arabic, R::Symbols, R::SymbolsAlt, R::Math, R::Emoji};
    static const std::vector<R> other{R::Latin, R::Cjk, R::Arabic, R::ArabicAlt, R::Symbols, R::SymbolsAlt, R::Math,
                                      R::Emoji};
    return s == Script::Arabic ? arabic : s == Script::Cjk ? cjk : other;
}

bool Provides(FontRole role, bool bold, int size, char32_t c) {
    // The emoji font is checked at its one bitmap size in regular weight, whatever the text asks
    // for.
    if (role == FontRole::Emoji) return FontSet::Get().Provides(role, false, kEmojiStrike, c);
    return FontSet::Get().Provides(role, bold, size, c);
}

bool ChooseRole(char32_t c, const FontRole* prev, bool bold, int size, FontRole& out) {
    const Script s = Classify(c);
    if (s == Script::Mark) {
        // A mark follows its base without a glyph check, since splitting it off would break the
        // sequence apart.
        out = prev ? *prev : FontRole::Latin;
        return true;
    }
    // A full stop after Arabic stays in the Arabic font if that has one. An emoji predecessor does
    // not count, so a digit or space after an icon returns to a text font.
    if (s == Script::Common && prev && *prev != FontRole::Emoji && Provides(*prev, bold, size, c)) {
        out = *prev;
        return true;
    }
    for (FontRole r : Candidates(s))
        if (Provides(r, bold, size, c)) {
            out = r;
            return true;
        }
    // No font has the glyph: `out` still names a role to draw with, and false tells the caller it
    // is missing.
    out = prev ? *prev : FontRole::Latin;
    return false;
}

// Packs six bits into each trailing byte: U+00E9 gives C3 A9. The code point is not checked, so it
// has to be a valid one, as those from DecodeUtf8 are.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

const char* ScriptTag(FontRole r) {
    switch (r) {
        case FontRole::Arabic:
        case FontRole::ArabicAlt: return "Arab";
        case FontRole::Cjk: return "Hani";
        case FontRole::Symbols:
        case FontRole::SymbolsAlt:
        case FontRole::Math: return "Zyyy";
        default: return "Latn";
    }
}

bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == 0xA0; }

bool NoLineStart(char32_t c) {
    static const std::u32string set = U"，。、！？；：）」』】》〉・ー…,.!?;:)";
    return set.find(c) != std::u32string::npos;
}

std::u32string DecodeUtf8(std::string_view s, bool* valid) {
    std::u32string out;
    out.reserve(s.size());
    bool ok = true;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; 0 marks a stray trailing byte or an invalid
        // lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool good = len > 0 && i + len <= s.size();
        for (int k = 1; good && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) good = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length and rejects overlong forms: C0 AF decodes to 0x2F, below the
        // 0x80 that two bytes must reach. Surrogates and values past 0x10FFFF fail too.
        if (good && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
        if (!good) {
            ok = false;
            out += char32_t(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next good lead byte. A
            // cut-off E4 B8 at the end yields two U+FFFD.
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    if (valid) *valid = ok;
    return out;
}

}  // namespace qv
