/*
 * Feeds small JSON texts to ReadFlatJson and checks which top-level string members it hands back
 * and how it words a refusal. The reader gets the text, the wanted names and optional limits, and
 * returns one result with ok, problem, the strings found and the wanted members that were not
 * strings. A member of the wrong type leaves the result ok; a text that is broken or over a limit
 * does not.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/net/flat_json.h"

namespace qv {
namespace {

constexpr std::array<std::string_view, 2> kWanted = {"game", "type"};

TEST(FlatJson, WantedStringMembersAreReadAndEverythingElseIgnoredOrReadAsMissing) {
    const FlatJson j = ReadFlatJson(
        R"({"game":"Quorvane","type":42,"other":{"deep":[1,2,{"game":"no"}]},"extra":"x"})", kWanted);
    ASSERT_TRUE(j.ok) << j.problem;
    EXPECT_EQ(j.Get("game"), "Quorvane") << "a nested member of the same name does not count";
    EXPECT_EQ(j.Get("type"), "") << "a number is not a string";
    EXPECT_EQ(j.notStrings, std::vector<std::string>{"type"});
    EXPECT_EQ(j.strings.count("extra"), 0u) << "members not asked for are not kept";

    const FlatJson nested = ReadFlatJson(R"({"type":{"name":"AdMob"},"game":["Quorvane"]})", kWanted);
    ASSERT_TRUE(nested.ok);
    EXPECT_TRUE(nested.strings.empty()) << "an object or an array is not a string either";
    EXPECT_EQ(nested.notStrings.size(), 2u);
}

TEST(FlatJson, RefusesWhatIsNotOneReadableObjectWithinTheLimits) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* problem;
    };
    // Nine levels are past the limit of 8, yet the expected problem names the array: the outermost
    // kind is reported ahead of the depth.
    const std::string deep = std::string(9, '[') + std::string(9, ']');
    const Case cases[] = {
        {"empty", "", "not readable JSON"},
        {"an array", R"(["game","Quorvane"])", "JSON array"},
        {"a string", R"("Quorvane")", "single JSON value"},
        {"cut off", R"({"game":"Quor)", "not readable JSON"},
        {"trailing bytes", R"({"game":"Quorvane"} {})", "not readable JSON"},
        {"bad UTF-8", "{\"game\":\"\xff\xfe\"}", "not readable JSON"},
        {"nine levels deep", "{\"a\":" + std::string(8, '[') + std::string(8, ']') + "}", "nested deeper than 8"},
        {"an array nine deep", deep, "JSON array"},
        {"too long", "{\"game\":\"" + std::string(70000, 'x') + "\"}", "longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FlatJson j = ReadFlatJson(c.bytes, kWanted);
        EXPECT_FALSE(j.ok);
        EXPECT_NE(j.problem.find(c.problem), std::string::npos) << j.problem;
        // In the case with trailing bytes the wanted member was complete before the error, and it
        // still must not be handed out.
        EXPECT_TRUE(j.strings.empty());
    }
    // Eight levels, the outer object counting one, are still fine.
    EXPECT_TRUE(ReadFlatJson("{\"a\":" + std::string(7, '[') + std::string(7, ']') + "}", kWanted).ok);
}

TEST(FlatJson, AMillionOpeningBracketsAreRefusedAsTooDeepNotAsACrash) {
    // The parse stops at the ninth level instead of recursing a million deep.
    FlatJsonLimits big;
    // The text is 1,000,005 bytes long. Under the default limit of 65536 it would be refused for
    // its length, and the depth check would not be tested.
    big.maxBytes = 2'000'000;
    const FlatJson j = ReadFlatJson("{\"a\":" + std::string(1'000'000, '['), kWanted, big);
    EXPECT_FALSE(j.ok);
    EXPECT_NE(j.problem.find("nested deeper"), std::string::npos) << j.problem;
}

}  // namespace
}  // namespace qv
