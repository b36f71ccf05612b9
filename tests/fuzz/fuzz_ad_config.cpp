// The ad-configuration answer: any body is read or refused, and any answer names a network.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/request_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const qv::RequestDataParse parsed = qv::ParseRequestData(body);
    if (parsed.data.has_value() == !parsed.problem.empty()) __builtin_trap();
    if (parsed.data) {
        for (std::string_view language : {"Chinese", "English"}) {
            const qv::ADType t = qv::ChooseNetwork(*parsed.data, language);
            if (t != qv::ADType::Admob && t != qv::ADType::Pangle) __builtin_trap();
        }
    }
    return 0;
}
