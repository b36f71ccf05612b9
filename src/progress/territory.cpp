/*
 * Answers questions about the territory's building kinds from one constant table: which keys and
 * tags belong to a kind, how high it goes and which of its child objects show at a level.
 * ReadLevel brings the stored level into range, and GarrisonBonus builds on it. HiddenChildren
 * turns a level into the children replaced so far, which DecorationShown uses to judge a single
 * child.
 */
#include "progress/territory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "progress/store_keys.h"

namespace qv::territory {
namespace {

// Each kind's building takes a new look at its hiding levels: the child shown at that level replaces
// the look before it.
constexpr std::array<KindInfo, kKindCount> kKinds{{
    {Kind::Castle, keys::castle, keys::chengbao, "castle", {7, 16, 27, 34}, {0, 8, 17, 28}},
    {Kind::Stable, keys::stable, keys::majiu, "stable", {6, 13, 24, 31}, {0, 7, 14, 25}},
    {Kind::Blacksmith, keys::blacksmith, keys::tiejiangpu, "blacksmith", {6, 20, 30, 38}, {0, 7, 21, 31}},
    {Kind::Barracks, keys::barracks, keys::bingying, "barracks", {7, 16, 24, 32}, {0, 8, 17, 25}},
    {Kind::Tower, keys::tower, keys::ta, "pagoda", {7, 16, 24, 36}, {0, 8, 17, 25}},
}};

}  // namespace

const std::array<KindInfo, kKindCount>& Kinds() { return kKinds; }

// Indexes by the enumerator's value, so the table rows must stand in the order of Kind.
const KindInfo& Info(Kind kind) { return kKinds[static_cast<size_t>(kind)]; }

// When no row matches, kind is left unwritten; use it only after a true result.
bool KindOfKey(std::string_view key, Kind& kind) {
    for (const KindInfo& k : kKinds)
        if (key == k.key) {
            kind = k.kind;
            return true;
        }
    return false;
}

bool KindOfBattleTag(std::string_view tag, Kind& kind) {
    for (const KindInfo& k : kKinds)
        if (tag == k.battleTag) {
            kind = k.kind;
            return true;
        }
    return false;
}

// The last threshold doubles as the top level, 34 for the castle, so each hideFrom list must
// ascend.
int TopLevel(Kind kind) { return Info(kind).hideFrom.back(); }

int ReadLevel(Kind kind) {
    const KindInfo& k = Info(kind);
    const int32_t stored = Store::GetInt(k.key, 0);
    const int top = TopLevel(kind);
    if (stored >= 0 && stored <= top) return stored;
    // A level the territory cannot reach: reported once while the key holds it, read as the nearest level
    // it can.
    if (Store::FirstComplaint(k.key))
        QV_LOG_WARN("store: \"%s\": territory level %d is outside 0..%d; read as %d", k.key, stored, top,
                    std::clamp<int32_t>(stored, 0, top));
    // For the castle, 40 reads as 34 and -3 as 0; the stored value itself is not changed.
    return std::clamp<int32_t>(stored, 0, top);
}

bool Unlocked(Kind kind) { return Store::HasKey(Info(kind).unlockKey); }

int GarrisonBonus(std::string_view battleTag) {
    Kind kind;
    // An unknown tag leaves kind unset, so this return must come before ReadLevel.
    if (!KindOfBattleTag(battleTag, kind)) return 0;
    return kSoldiersPerLevel * ReadLevel(kind);
}

int HiddenChildren(Kind kind, int level, std::array<int, 4>& out) {
    const KindInfo& k = Info(kind);
    int n = 0;
    // A castle at level 16 has passed 7 and 16, so out starts with 0 and 8 and the result is 2;
    // entries beyond that count are not written.
    for (size_t i = 0; i < k.hideFrom.size(); ++i)
        if (level >= k.hideFrom[i]) out[static_cast<size_t>(n++)] = k.hiddenChild[i];
    return n;
}

bool DecorationShown(Kind kind, int level, int child) {
    // A level reveals children up to level + 1: at castle level 7, child 8 appears and child 0
    // goes.
    if (child < 0 || child > level + 1) return false;
    std::array<int, 4> hidden{};
    const int n = HiddenChildren(kind, level, hidden);
    // Only the first n entries are searched; the unused ones are 0 and would wrongly hide child 0
    // at level 0.
    return std::find(hidden.begin(), hidden.begin() + n, child) == hidden.begin() + n;
}

// A number other than 0, 1 or 2 gives null, so test the result before using it as text.
const char* LevelPrefix(int language) {
    switch (language) {
        case 0: return "等级 ";
        case 1: return "LEVEL ";
        case 2: return "مستوى ";
        default: return nullptr;
    }
}

const char* BonusPrefix(int language) {
    switch (language) {
        case 0: return "升级后的初始士兵+";
        case 1: return "Initial soldiers after upgrade+";
        case 2: return "الجنود الأوليون بعد الترقية+";
        default: return nullptr;
    }
}

}  // namespace qv::territory
