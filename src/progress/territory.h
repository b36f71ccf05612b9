#pragma once
// The home territory's upgrade rules: the five building kinds with their upgrade and unlock keys, the
// price of a level, each kind's top level, which decorations a level shows, the texts of an upgrade
// page, and the extra soldiers a level gives the player's buildings when a battle starts.
#include <array>
#include <cstdint>
#include <string_view>

namespace qv::territory {

/// The kinds in the order of the territory's model lists.
enum class Kind { Castle = 0, Stable = 1, Blacksmith = 2, Barracks = 3, Tower = 4 };
inline constexpr int kKindCount = 5;

struct KindInfo {
    Kind kind;
    /// The upgrade level's key, also the model's object name.
    const char* key;
    /// The gallery's key; present means unlocked.
    const char* unlockKey;
    /// The building's tag in a battle.
    const char* battleTag;
    /// The levels from which a decoration is hidden again, and the child each one hides.
    std::array<int, 4> hideFrom;
    std::array<int, 4> hiddenChild;
};

/// The five kinds by index (Kind).
const std::array<KindInfo, kKindCount>& Kinds();
const KindInfo& Info(Kind kind);
/// The kind whose upgrade key is `key`; false for any other name.
bool KindOfKey(std::string_view key, Kind& kind);
/// The kind of a battle building by its tag ("pagoda" is the watchtower); false for any other tag.
bool KindOfBattleTag(std::string_view tag, Kind& kind);

/// Building shards one level costs.
inline constexpr int32_t kUpgradeCost = 50;
/// Soldiers one level adds to a starting garrison.
inline constexpr int kSoldiersPerLevel = 2;

/// The highest level of a kind: its last hiding level, where the last look of the building shows.
/// A model has this many decorations plus three children (the last one its marker).
int TopLevel(Kind kind);

/// The level stored for a kind, held within 0..TopLevel. A value outside that range (a damaged store)
/// is reported once per key and value.
int ReadLevel(Kind kind);
/// True when a kind's unlock key is present (any value: "lock", "buildForest", "buildSnow").
bool Unlocked(Kind kind);
/// Extra soldiers of the player's building of a battle kind at the start of a battle.
int GarrisonBonus(std::string_view battleTag);

/// Whether decoration `child` of a kind's model shows at `level`: children 0 to level + 1, less
/// those hidden again from their level on.
bool DecorationShown(Kind kind, int level, int child);
/// The children hidden again at `level` by the rule's table, in table order (at most four).
int HiddenChildren(Kind kind, int level, std::array<int, 4>& out);

/// The level label's and the bonus line's prefix in a language value (0 Chinese, 1 English,
/// 2 Arabic); null for any other value.
const char* LevelPrefix(int language);
const char* BonusPrefix(int language);

}  // namespace qv::territory
