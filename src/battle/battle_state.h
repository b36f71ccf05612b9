#pragma once
// The battle's state as JSON, for scripts, tests and bug reports.
#include <string>

namespace qv {

/// Every building (id, kind, team, level, garrison, capacity), the troops on the map per team, the
/// selection and the battle income. "{}" outside a battle.
std::string BattleStateJson();
/// Writes BattleStateJson() to a file; false with a reason when it cannot be written.
bool WriteBattleState(const std::string& path, std::string& error);

}  // namespace qv
