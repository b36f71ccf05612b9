#pragma once
// The route table: for every pair of building ids a < b, the points of the route between them, the
// first at building a and the last at building b. Only the two end points are used.
#include <array>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"

namespace qv {

class WayPoints : public Component {
public:
    static Ref<WayPoints> _WayPoints;

    using Points = std::vector<Ref<GameObject>>;

    /// Route key ("312") to the points of that route; filled when the holder wakes.
    std::unordered_map<std::string, Points> way;

    /// The scene's route arrays "point12" .. "point2526", addressed by their name.
    Points& point(const std::string& name);
    /// The array of the pair a < b (both 1..26).
    Points& point(int a, int b);

    void Awake() override;
    void OnDestroy() override;

    /// The route key of two ids: the smaller first.
    static std::string Key(int a, int b);

    /// True the first time in this battle that the pair of `key` is found without a route.
    bool FirstMissing(const std::string& key) { return missing_.insert(key).second; }

private:
    static int PairIndex(int a, int b);
    std::array<Points, 325> points_;
    Points none_;
    std::set<std::string> missing_;
};

}  // namespace qv
