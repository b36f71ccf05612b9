/*
 * Checks how an answer's text becomes a RequestData and how its entries and the device's language
 * select a network. ChooseNetwork gives Pangle only on an exact match of the name in the entry for
 * that language; the other inputs tried here fall back to AdMob.
 */
#include <gtest/gtest.h>

#include "ads/request_data.h"

namespace qv {
namespace {

TEST(RequestData, TheDeviceLanguageSelectsTheEntryAndOnlyTheTwoExactNamesCount) {
    struct Case {
        const char* label;
        const char* cn;
        const char* en;
        const char* device;
        ADType expected;
    };
    // Names are compared whole: in the spelling row the other entry ends in a space, so an English
    // device gets AdMob from it.
    const Case cases[] = {
        {"Pangle for others, English device", "AdMob", "穿山甲", "English", ADType::Pangle},
        {"the same answer on a Chinese device", "AdMob", "穿山甲", "Chinese", ADType::Admob},
        {"Pangle for Chinese devices", "穿山甲", "AdMob", "Chinese", ADType::Pangle},
        {"an Arabic device reads the other entry", "穿山甲", "AdMob", "Arabic", ADType::Admob},
        {"Pangle in Latin letters", "Pangle", "Pangle", "Chinese", ADType::Admob},
        {"another spelling of AdMob", "admob", "穿山甲 ", "English", ADType::Admob},
        {"empty entries", "", "", "English", ADType::Admob},
        {"only exactly Chinese is Chinese", "穿山甲", "AdMob", "Chinese (Simplified)", ADType::Admob},
        {"a language code is not a name", "穿山甲", "AdMob", "zh", ADType::Admob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RequestData d;
        d.game = "Quorvane";
        d.type_android_cn = c.cn;
        d.type_android_en = c.en;
        d.type_ios_cn = d.type_ios_en = "穿山甲";  // another platform's entries never count
        EXPECT_EQ(ChooseNetwork(d, c.device), c.expected);
    }
}

TEST(RequestData, MembersThatAreNotStringsReadAsMissingAndAreNamed) {
    const RequestDataParse p = ParseRequestData(
        R"({"id":191,"game":"Quorvane","type_android_cn":"AdMob","type_android_en":["穿山甲"],"more":1})");
    ASSERT_TRUE(p.data) << p.problem;
    EXPECT_EQ(p.data->id, "");
    EXPECT_EQ(p.data->game, "Quorvane");
    EXPECT_EQ(p.data->type_android_cn, "AdMob");
    EXPECT_EQ(p.data->type_android_en, "");
    // Lists known members in place of failing the parse. The number under "more" is not a string
    // either, but it is no member of RequestData and stays out.
    EXPECT_EQ(p.notStrings, "id, type_android_en");
    EXPECT_EQ(ChooseNetwork(*p.data, "English"), ADType::Admob);

    // An array gives no data at all, even when its one element would be a valid answer.
    EXPECT_FALSE(ParseRequestData(R"([{"game":"Quorvane"}])").data);
}

}  // namespace
}  // namespace qv
