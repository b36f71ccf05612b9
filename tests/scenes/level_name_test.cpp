// Level scene names: the decimal numbers 1..35 and nothing else, wherever a name is read.
#include "scenes/level_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace qv {
namespace {

// Holds level names to a table of accepted and refused spellings: LevelNumberOf turns a name into
// 1..35, or 0 for no level, and CheckedLevelName gives back a usable name, logging when it falls
// back to "1".
TEST(LevelNameTest, OnlyADecimalNumberFromOneToThirtyFiveIsALevel) {
    struct Case {
        const char* name;
        int level;
    };
    // 4294967317 is 2^32 + 21 and would pass as level 21 if cut to 32 bits; the long row of nines
    // does not fit 64 bits either.
    const Case cases[] = {
        {"1", 1},   {"21", 21},  {"35", 35},  {"07", 7},     {"21b", 0}, {"b21", 0},         {"0", 0},
        {"36", 0},  {"-3", 0},   {"+5", 0},   {" 5", 0},     {"5 ", 0},  {"", 0},            {"Main", 0},
        {"1e1", 0}, {"0x10", 0}, {"2.0", 0},  {"4294967317", 0},         {"99999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelNumberOf(c.name), c.level) << '"' << c.name << '"';
}

TEST(LevelNameTest, ACheckedNameFallsBackToLevelOneWithOneLineNamingWhere) {
    std::vector<std::string> lines;
    const LogSink previous = SetLogSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(CheckedLevelName("12", "levelName"), "12");
    // A leading zero is accepted but dropped from the result, without a log line.
    EXPECT_EQ(CheckedLevelName("012", "levelName"), "12");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(CheckedLevelName("21b", "levelName"), "1");
    // Restored before the ASSERT can return, since the sink refers to the local lines.
    SetLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("levelName"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"21b\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace qv
