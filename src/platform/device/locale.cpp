/*
 * Finds the system's language tag and turns it into an English display name. A tag set by
 * SetSystemTag wins over the environment, and LanguageName passes the result to NameForTag.
 * Nothing is cached, so a change shows at the next call.
 */
#include "platform/device/locale.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> tag;
    return tag;
}

struct Language {
    const char* code;
    const char* name;
};
// English display names, as the platform's locale service gives them.
constexpr Language kLanguages[] = {
    {"zh", "Chinese"},   {"ar", "Arabic"},     {"en", "English"},    {"fr", "French"},     {"de", "German"},
    {"es", "Spanish"},   {"pt", "Portuguese"}, {"it", "Italian"},    {"ru", "Russian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"tr", "Turkish"},    {"nl", "Dutch"},      {"pl", "Polish"},     {"sv", "Swedish"},
    {"da", "Danish"},    {"fi", "Finnish"},    {"nb", "Norwegian Bokmål"}, {"no", "Norwegian"},
    {"cs", "Czech"},     {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},
    {"th", "Thai"},      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"ms", "Malay"},
    {"fa", "Persian"},   {"uk", "Ukrainian"},  {"hu", "Hungarian"},  {"ro", "Romanian"},   {"bg", "Bulgarian"},
    {"hr", "Croatian"},  {"sk", "Slovak"},     {"sr", "Serbian"},    {"ur", "Urdu"},       {"bn", "Bangla"},
    {"ca", "Catalan"},   {"fil", "Filipino"},  {"tl", "Tagalog"},
};
}  // namespace

std::string Locale::NameForTag(std::string_view tag) {
    std::string code;
    for (char c : tag) {
        // Only the part before a region, encoding or modifier counts: "pt_BR.UTF-8" gives "pt",
        // hence "Portuguese".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" is cut to "c" and so lands here too.
    if (code.empty() || code == "c" || code == "posix") return "English";
    for (const Language& l : kLanguages)
        if (code == l.code) return l.name;
    // An unlisted language yields its lowercase code instead of a name.
    return code;
}

std::string Locale::SystemTag() {
    if (Override()) return *Override();
    // In POSIX order of precedence; a variable that is set but empty is passed over.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

std::string Locale::LanguageName() { return NameForTag(SystemTag()); }

void Locale::SetSystemTag(std::string tag) {
    // An empty tag removes the override, so the environment decides again.
    if (tag.empty()) Override().reset();
    else Override() = std::move(tag);
}

}  // namespace qv
