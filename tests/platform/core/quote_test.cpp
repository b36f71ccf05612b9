#include "platform/core/quote.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Quote, ControlBytesAreEscapedAndLongTextIsCut) {
    const struct {
        std::string in;
        size_t max;
        const char* out;
    } cases[] = {
        {"Level21", 80, "\"Level21\""},
        {"a\"b\\c", 80, "\"a\\\"b\\\\c\""},
        {"\x1b[2J\x07\n\x7f", 80, "\"\\x1b[2J\\x07\\x0a\\x7f\""},
        {"\xe5\x85\xb3\xd8\xb9", 80, "\"\xe5\x85\xb3\xd8\xb9\""},       // Chinese and Arabic letters stay
        {"\xc2\x9b" "31m", 80, "\"\\xc2\\x9b31m\""},                     // a C1 control: a terminal command
        {"\xff\xc3(\xed\xa0\x80", 80, "\"\\xff\\xc3(\\xed\\xa0\\x80\""},  // not UTF-8, a surrogate
        {std::string(100000, 'x'), 4, "\"xxxx...(100000 bytes)\""},
        {"ab\xe5\x85\xb3", 4, "\"ab...(5 bytes)\""},                     // never half a character
    };
    for (const auto& c : cases) EXPECT_EQ(Quote(c.in, c.max), c.out) << c.out;
    EXPECT_EQ(LogText("dir/\"x\"\x1b"), "dir/\"x\"\\x1b");
}

}  // namespace
}  // namespace qv
