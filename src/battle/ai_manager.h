#pragma once
// The computer opponent of one building: every 15 s or so it upgrades, attacks a weaker neighbour or
// attacks a weaker building of the player, and sends its troops as a spread-out stream.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/time/routine.h"

namespace qv {

class ClickArchitecture;

class AIManager : public Component {
public:
    /// Seconds since the last decision.
    float time = 0;
    /// Seconds between two troops of a stream.
    float intervalTime = 0.05f;
    Ref<ClickArchitecture> clickArchitecture;
    /// Building colliders within 12 units, taken on the first frame (this building included).
    std::vector<Ref<Collider>> colliders;
    std::string buildName, selfName, routeName;
    Ref<GameObject> character;
    double numbers = 0;
    /// Sideways offsets of the troops of a stream.
    std::array<float, 3> deviation{0, -0.5f, 0.5f};
    /// Left by the player's Frozen skill; shows "LightShield" and stills the building's watchtower.
    bool isFrozen = false;

    void Start() override;
    void Update() override;

    /// One decision now: level 1 tries to upgrade; otherwise a draw from 0 to 9 picks upgrade (0..2),
    /// neighbour attack (3..8) or attack on the player (9).
    void Decide();
    /// Upgrades when the garrison is at least half the capacity and the level is below 5.
    void UpgradeAttempt();
    /// Sends half the garrison to the first neighbour of another side with less than twice that.
    bool AttackNeighbour();
    /// Sends half the garrison to the first building of the player with less than twice that.
    bool AttackPlayer();

    /// The opponent's troop stream: a leader at `pos`, then one troop per `intervalTime`, spread sideways.
    Routine Generate(Vec3 pos, double num, Ref<GameObject> role, int layerName);
    /// Gives `character` its destination towards `buildName`, from `selfName`.
    void Route(GameObject* part, Vec3 partPos, Vec3 pos);

private:
    void Dispatch(GameObject* target, double n);
    void SpawnTroop(const std::string& path, Vec3 at, Vec3 pos, GameObject* role, int layerName);

    CachedChild shield_{"LightShield"};  // shown while frozen
};

}  // namespace qv
