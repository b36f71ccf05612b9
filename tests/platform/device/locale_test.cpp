/*
 * Checks how a language name is found: first the mapping from a locale tag to an English name,
 * then the choice of which tag to use. The second test rewrites the process environment for each
 * row and clears the system tag first, because a tag set there wins over the variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/locale.h"

namespace qv {
namespace {

// Region, encoding and modifier are dropped and case is ignored, so "DE_de" gives German. An
// unknown language comes back as its bare code: "xx_YY" gives "xx".
TEST(Locale, TagsNameTheirLanguageInEnglish) {
    struct Case {
        const char* tag;
        const char* name;
    } cases[] = {
        {"zh_CN.UTF-8", "Chinese"}, {"zh_TW", "Chinese"}, {"ar_EG.UTF-8", "Arabic"}, {"ar", "Arabic"},
        {"en_US.UTF-8", "English"}, {"en-GB", "English"}, {"fr_FR@euro", "French"},  {"DE_de", "German"},
        {"ja_JP.eucJP", "Japanese"}, {"C", "English"},    {"POSIX", "English"},      {"C.UTF-8", "English"},
        {"", "English"},            {"xx_YY", "xx"},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::NameForTag(c.tag), c.name) << c.tag;
}

// The desktop reads LC_ALL, then LC_MESSAGES, then LANG; empty values do not count.
TEST(Locale, TheFirstSetVariableWins) {
    // A null entry means the variable is unset, while "" means set but empty. "C" counts as a
    // value, so the last row gives English although LANG is Chinese.
    struct Case {
        const char *all, *messages, *lang, *name;
    } cases[] = {
        {"ar_SA.UTF-8", "zh_CN.UTF-8", "fr_FR.UTF-8", "Arabic"},
        {"", "zh_CN.UTF-8", "fr_FR.UTF-8", "Chinese"},
        {nullptr, nullptr, "fr_FR.UTF-8", "French"},
        {nullptr, nullptr, nullptr, "English"},
        {"C", nullptr, "zh_CN.UTF-8", "English"},
    };
    auto set = [](const char* var, const char* v) {
        if (v) setenv(var, v, 1);
        else unsetenv(var);
    };
    Locale::SetSystemTag("");
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(Locale::LanguageName(), c.name) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
    // LC_ALL is still "C" from the last row, which alone would give English, so Chinese can come
    // only from this tag.
    Locale::SetSystemTag("zh-Hans-CN");
    EXPECT_EQ(Locale::LanguageName(), "Chinese") << "a backend's tag overrides the environment";
    Locale::SetSystemTag("");
}

}  // namespace
}  // namespace qv
