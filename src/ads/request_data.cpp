/*
 * Reads an answer body into a RequestData and picks the network it names. A body the JSON reader
 * refuses leaves `data` empty and fills `problem`, whereas members of the wrong type are just
 * listed in `notStrings` and the record is still returned.
 */
#include "ads/request_data.h"

#include <array>

#include "platform/net/flat_json.h"

namespace qv {

RequestDataParse ParseRequestData(std::string_view body) {
    static constexpr std::array<std::string_view, 6> kMembers = {
        "id", "game", "type_ios_cn", "type_android_cn", "type_ios_en", "type_android_en"};
    FlatJsonLimits limits;
    limits.maxBytes = 64 * 1024;
    limits.maxDepth = 8;
    const FlatJson j = ReadFlatJson(body, kMembers, limits);
    RequestDataParse out;
    if (!j.ok) {
        out.problem = j.problem;
        return out;
    }
    // Joins the names with commas: members "id" and "game" holding numbers give "id, game".
    for (const std::string& name : j.notStrings) out.notStrings += (out.notStrings.empty() ? "" : ", ") + name;
    out.data = RequestData{j.Get("id"),          j.Get("game"),        j.Get("type_ios_cn"),
                           j.Get("type_android_cn"), j.Get("type_ios_en"), j.Get("type_android_en")};
    return out;
}

ADType ChooseNetwork(const RequestData& answer, std::string_view deviceLanguage) {
    // The two iOS entries are read into the record but play no part in this choice.
    const std::string& name = deviceLanguage == "Chinese" ? answer.type_android_cn : answer.type_android_en;
    if (name == kAdMobName) return ADType::Admob;
    if (name == kPangleName) return ADType::Pangle;
    return ADType::Admob;
}

}  // namespace qv
