#pragma once
// The device's language, named in English ("Chinese", "English", "Arabic", ...).
#include <string>
#include <string_view>

namespace qv {

class Locale {
public:
    /// The English display name of the default locale's language. On the desktop the locale comes from
    /// LC_ALL, LC_MESSAGES, then LANG (the first that is set); "C", "POSIX" or none give "English".
    static std::string LanguageName();
    /// The name for a locale tag such as "zh_CN.UTF-8", "ar-EG" or "en"; an unknown language gives
    /// its code, as the platform's locale service does.
    static std::string NameForTag(std::string_view tag);
    /// The locale tag in use (after any override).
    static std::string SystemTag();
    /// Replaces the environment's locale (a backend that asks the system, or a test); "" clears it.
    static void SetSystemTag(std::string tag);
};

}  // namespace qv
