// Level files: any bytes are read or refused with one line, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = qv::content::ParseLevel(text, "fuzz.json", error);
    // Exactly one of the two: a level, or one line that names the file.
    if (level.has_value() == !error.empty() || (!level && error.rfind("fuzz.json: ", 0) != 0) ||
        error.find('\n') != std::string::npos)
        __builtin_trap();
    return 0;
}
