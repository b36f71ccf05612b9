#pragma once
// A troop's walk: its navigation agent goes to the route's end point; speed, stopping and the
// invisibility effect follow the skills.
#include "battle/teams.h"
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/mesh_renderer.h"

namespace qv {

class CharacterMovement : public Component {
public:
    SoldierType soldierType = SoldierType::infantry;
    /// The troop's body; switched on when it leaves its home building.
    Ref<MeshRenderer> skinned;
    Ref<NavMeshAgent> navMeshAgent;
    Vec3 startPos{0}, endPos{0}, targetLocation{0};

    void Start() override;
    void Update() override;

    /// Speed of a player's troop of this kind under the current skills.
    static float RedSpeed(SoldierType type, bool slowDown, bool accelerate);

private:
    // What the walk last left in place, kept next to what the frame pass reads anyway, so a frame in
    // which the skills change nothing reads nothing else of the troop. Only this walk shows the veil
    // (the second child) and sets the agent's stop flag and speed.
    bool red_ = false;          // a player's troop: its side is given when it is built
    bool veilHidden_ = false;   // the veil was seen hidden with the invisibility skill off
    bool agentSet_ = false;     // the agent holds stopped_ and, for a player's troop, speed_
    bool stopped_ = false;
    float speed_ = 0;
};

}  // namespace qv
