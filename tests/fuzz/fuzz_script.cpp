// Script files: any bytes are read or refused with one "NAME:LINE: reason", and what is read is in order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qv::app::Script script;
    std::string error;
    if (qv::app::ParseScript(text, "fuzz.txt", script, error)) {
        for (size_t i = 1; i < script.lines.size(); ++i)
            if (script.lines[i].at < script.lines[i - 1].at) __builtin_trap();
    } else if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
