#include "platform/core/quote.h"

#include <cstdio>

namespace qv {
namespace {

// Length of the valid UTF-8 sequence at s[i] that is safe to print, or 0 (C1 controls such as U+009B,
// which some terminals read as the start of a command, count as unsafe).
size_t SafeSequence(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xc0) != 0x80) return 0;
    if (n == 2 && c == 0xc2 && b(i + 1) < 0xa0) return 0;      // U+0080..U+009F
    if (n == 3 && c == 0xe0 && b(i + 1) < 0xa0) return 0;      // overlong
    if (n == 3 && c == 0xed && b(i + 1) >= 0xa0) return 0;     // surrogates
    if (n == 4 && c == 0xf0 && b(i + 1) < 0x90) return 0;      // overlong
    if (n == 4 && c == 0xf4 && b(i + 1) >= 0x90) return 0;     // past U+10FFFF
    return n;
}

std::string Escape(std::string_view s, size_t maxBytes, bool quoted) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c >= 0x20 && c < 0x7f ? 1 : c >= 0x80 ? SafeSequence(s, i) : 0;
        if (i + (n ? n : 1) > maxBytes) break;
        if (n == 1 && (c == '\\' || (quoted && c == '"'))) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (n > 0) {
            out.append(s.substr(i, n));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            n = 1;
        }
        i += n;
    }
    if (i < s.size()) out += "...(" + std::to_string(s.size()) + " bytes)";
    return out;
}

}  // namespace

std::string LogText(std::string_view s, size_t maxBytes) { return Escape(s, maxBytes, false); }

std::string Quote(std::string_view s, size_t maxBytes) { return '"' + Escape(s, maxBytes, true) + '"'; }

}  // namespace qv
