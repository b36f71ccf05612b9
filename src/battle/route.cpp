/*
 * Turns a pair of building ids into a troop's walk. RouteTroop looks the pair up in the way point
 * table and takes the far end of the stored route as the destination. Without a route it uses the
 * position of the building that FindBuilding returns, or the sender's own position if there is
 * none.
 */
#include "battle/route.h"

#include <cstdlib>

#include "battle/character_movement.h"
#include "battle/click_manager.h"
#include "battle/way_points.h"
#include "platform/core/log.h"

namespace qv {

GameObject* FindBuilding(const std::string& id) {
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm || !cm->build) return nullptr;
    for (Transform* child : cm->build->transform()->children())
        if (child->gameObject()->name == id) return child->gameObject();
    return nullptr;
}

std::string RouteTroop(GameObject* troop, GameObject*, Vec3 partPos, const std::string& s, const std::string& t) {
    CharacterMovement* move = troop ? troop->GetComponent<CharacterMovement>() : nullptr;
    if (!move) return {};
    WayPoints* wp = WayPoints::_WayPoints.get();
    const std::string forward = s + t;
    const std::string backward = t + s;
    GameObject* dest = nullptr;
    // This key is also the result when no route is found.
    std::string used = backward;
    if (wp) {
        auto f = wp->way.find(forward);
        // From 2 to 5 the key is "25" and the goal its last point. From 5 to 2 the same "25" route
        // serves in reverse, so the goal is its first point.
        if (f != wp->way.end() && !f->second.empty() && std::atoi(t.c_str()) >= std::atoi(s.c_str())) {
            dest = f->second.back().get();
            used = forward;
        } else if (auto b = wp->way.find(backward); b != wp->way.end() && !b->second.empty()) {
            dest = b->second.front().get();
        }
    }
    Vec3 target;
    if (dest) {
        target = dest->transform()->position();
    } else {
        // A pair without a route: straight to the building itself.
        // One line per pair and battle, not one per troop of the stream.
        GameObject* building = FindBuilding(t);
        // The lower id comes first, so both directions of a pair are checked under one key.
        const std::string pair = std::atoi(s.c_str()) < std::atoi(t.c_str()) ? forward : backward;
        if (!wp || wp->FirstMissing(pair))
            QV_LOG_WARN("no route between buildings %s and %s; troops walk straight", s.c_str(), t.c_str());
        target = building ? building->transform()->position() : partPos;
    }
    move->targetLocation = target;
    move->endPos = target;
    move->startPos = partPos;
    return used;
}

}  // namespace qv
