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
    /// The troop's body; switched on when it leaves its home building.
    Ref<MeshRenderer> skinned;
    Vec3 startPos{0}, endPos{0}, targetLocation{0};
    SoldierType soldierType = SoldierType::infantry;
    Ref<NavMeshAgent> navMeshAgent;

    void Start() override;
    void Update() override;

    /// Speed of a player's troop of this kind under the current skills.
    static float RedSpeed(SoldierType type, bool slowDown, bool accelerate);
};

}  // namespace qv
