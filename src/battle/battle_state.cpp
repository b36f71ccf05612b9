/*
 * Builds a fresh snapshot of the battle on each call, reading the click manager, the children of
 * its building root and the data manager without changing them. WriteBattleState saves the same
 * text to a file.
 */
#include "battle/battle_state.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "battle/teams.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "progress/data_manager.h"

namespace qv {

std::string BattleStateJson() {
    using nlohmann::json;
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm) return "{}";
    json j;
    j["scene"] = SceneManager::GetActiveScene().name;
    j["time"] = Time::timeAsDouble();
    json buildings = json::array();
    if (cm->build)
        for (Transform* t : cm->build->transform()->children()) {
            GameObject* b = t->gameObject();
            const ClickArchitecture* ca = b->GetComponent<ClickArchitecture>();
            // Children without a ClickArchitecture are not buildings and are left out.
            if (!ca) continue;
            json entry = {{"id", b->name},       {"kind", b->tag},       {"team", TeamName(b->layer)},
                          {"level", ca->level},  {"garrison", ca->num},  {"capacity", ca->total}};
            // Where its foot is on the screen (pixels, origin bottom left), for checks by picture.
            if (const Camera* cam = Camera::main()) {
                const Vec3 s = cam->WorldToScreenPoint(t->position());
                entry["screen"] = {s.x, s.y};
            }
            buildings.push_back(std::move(entry));
        }
    j["buildings"] = buildings;
    json troops = json::object();
    // Every listed colour gets a key, with 0 for an empty list.
    for (Team team : kColourTeams) troops[ColourName(team)] = cm->Troops(team).size();
    j["troops"] = troops;
    json selection = json::array();
    for (const auto& [b, pos] : cm->generationLocationOld)
        if (b) selection.push_back(b->name);
    j["selection"] = selection;
    const DataManager* d = DataManager::_dataManager.get();
    // No target is written as null, so the key is present either way.
    j["targetSelected"] = d && d->targetSelected ? json(d->targetSelected->name) : json(nullptr);
    j["income"] = cm->profit;
    j["result"] = cm->isWin() ? json("win") : cm->isLose() ? json("lose") : json(nullptr);
    return j.dump(2);
}

bool WriteBattleState(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << BattleStateJson() << "\n";
    // One test covers both a failed open, which skips the write above, and an error reported while
    // writing.
    if (!out) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace qv
