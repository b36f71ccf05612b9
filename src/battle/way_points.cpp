/*
 * Keeps the route points for the pairs of building ids 1 to 26 and finds them by two ids or by a
 * name such as "point312". Both ways end in one flat array indexed by PairIndex, which Awake
 * copies into the map by key. Fill the array before Awake runs, since later changes to it do not
 * reach the copies.
 */
#include "battle/way_points.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"

namespace qv {

Ref<WayPoints> WayPoints::_WayPoints;

// Ids 2 and 3 give 26 - 1 + 0 = 25, right after the 25 pairs of building 1; ids 25 and 26 give 624
// - 300 = 324, the last slot.
int WayPoints::PairIndex(int a, int b) {
    if (a > b) std::swap(a, b);
    if (a < 1 || b > 26 || a == b) return -1;
    // Pairs in the order 12, 13, ..., 126, 23, ...: rows of shrinking length.
    return (a - 1) * 26 - (a - 1) * a / 2 + (b - a - 1);
}

std::string WayPoints::Key(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::to_string(a) + std::to_string(b);
}

WayPoints::Points& WayPoints::point(int a, int b) {
    const int i = PairIndex(a, b);
    assert(i >= 0 && "a route joins two different buildings 1 to 26");
    if (i < 0) {
        none_.clear();
        return none_;
    }
    return points_[static_cast<size_t>(i)];
}

WayPoints::Points& WayPoints::point(const std::string& name) {
    // "point" + key; the key splits where both halves are valid ids with a < b.
    const std::string key = name.rfind("point", 0) == 0 ? name.substr(5) : name;
    for (size_t cut = 1; cut < key.size(); ++cut) {
        if (key[cut] == '0') continue;
        const int a = std::atoi(key.substr(0, cut).c_str());
        const int b = std::atoi(key.substr(cut).c_str());
        // Asking for a < b leaves one reading: "112" is 1 and 12, since 11 and 2 would be written
        // "211".
        if (a >= 1 && a < b && b <= 26 && Key(a, b) == key) return point(a, b);
    }
    QV_LOG_WARN("route table: no route array named \"%s\"", name.c_str());
    none_.clear();
    return none_;
}

void WayPoints::Awake() {
    _WayPoints = this;
    way.clear();
    for (int a = 1; a <= 25; ++a)
        for (int b = a + 1; b <= 26; ++b) way[Key(a, b)] = point(a, b);
}

void WayPoints::OnDestroy() {
    // Another holder may have woken since and taken this place, and then it must stay.
    if (_WayPoints.get() == this) _WayPoints.reset();
}

}  // namespace qv
