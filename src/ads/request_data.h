#pragma once
// The ad-configuration answer: one JSON object of six strings, and the network it names for this device.
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_type.h"

namespace qv {

struct RequestData {
    std::string id;
    std::string game;
    std::string type_ios_cn;
    std::string type_android_cn;
    std::string type_ios_en;
    std::string type_android_en;
};

/// The answer read, or why it was refused.
struct RequestDataParse {
    std::optional<RequestData> data;
    std::string problem;
    /// Members present with a value that is not a string (read as missing); "" when none.
    std::string notStrings;
};

/// Reads an answer body: at most 64 KiB, a JSON object nested at most 8 deep; missing members and
/// members that are not strings stay empty, others are ignored. Pure: bytes in, record or refusal out.
RequestDataParse ParseRequestData(std::string_view body);

/// The product name an answer must carry for the client to act on it.
inline constexpr std::string_view kAdConfigGame = "Quorvane";
/// The network names an answer may give.
inline constexpr std::string_view kAdMobName = "AdMob";
inline constexpr std::string_view kPangleName = "穿山甲";

/// The network an answer for this product names for a device whose language has the English name
/// `deviceLanguage`: the Chinese entry for exactly "Chinese", the other one otherwise; "AdMob" or
/// "穿山甲" exactly, anything else AdMob.
ADType ChooseNetwork(const RequestData& answer, std::string_view deviceLanguage);

}  // namespace qv
