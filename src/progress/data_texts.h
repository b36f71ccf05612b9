#pragma once
// The fixed texts of the player record in Chinese (0), English (1) and Arabic (2).
#include <array>
#include <string_view>

namespace qv {

struct DataTexts {
    std::array<std::string_view, 9> skillDescription;
    std::array<std::string_view, 6> dailyTasks;
    std::array<std::string_view, 6> achievementTasks;
};

/// The texts of one language value; null for a value outside 0..2.
const DataTexts* DataTextsFor(int language);

}  // namespace qv
