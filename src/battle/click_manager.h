#pragma once
// The battle's registry and the player's hand: which buildings and troops each side has, the end test,
// selection by taps, dispatch of troop streams and the targeted skills.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ray.h"
#include "platform/physics/physics.h"
#include "platform/time/routine.h"

namespace qv {

class ClickManager : public Component {
public:
    static Ref<ClickManager> _ClickManager;

    Ray ray;
    RaycastHit hit;
    /// The selected sources and their positions when selected, in selection order.
    std::vector<std::pair<Ref<GameObject>, Vec3>> generationLocationOld;
    /// Building id to the garrison it kept through its last upgrade.
    std::unordered_map<std::string, double> number;
    Ref<GameObject> character;
    Ref<GameObject> build;
    double numbers = 0;
    std::vector<Ref<GameObject>> redList, greenList, yellowList, blueList;
    /// Buildings of the opponents, and of the player.
    std::vector<Ref<GameObject>> lose, win;
    float profit = 0;
    std::vector<Ref<GameObject>> pagoda;
    std::vector<Ref<GameObject>> eff;
    Ref<GameObject> effect;
    float timer = 0.05f;
    std::string hitName, buildName;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Adds a troop to the list of the team named by `layer`; other layers add nothing.
    void AddList(int layer, GameObject* role);
    /// Removes a troop from the list named by `tagName`; other tags remove nothing.
    void RemoveList(const std::string& tagName, GameObject* role);
    /// The list of a team colour, or null.
    std::vector<Ref<GameObject>>* TeamList(const std::string& colour);

    /// The end test: no opponent building or troop is a win, else no player building or troop a loss.
    void WinOrLose();
    void IsWin();
    void IsLose();

    /// The per-frame pointer handling: end test, taps, selection, dispatch and targeted skills.
    void ClickAttack();
    /// Dispatches half of every selected garrison to the building in `hit`.
    void Click();
    /// One troop stream: a leader at once, then one troop per `timer` seconds.
    Routine Generate(Vec3 pos, double num, Ref<GameObject> role, int layerName);
    /// Routes `character` from `part` towards the building named by `hitName`.
    void Route(GameObject* part, Vec3 partPos);

    void Light();
    void Frozen();
    void Invincible();

    /// Selects a building of the player as a tap would (exposed for scripts and tests).
    void Select(GameObject* building);
    /// True when the building is among the selected sources.
    bool IsSelected(const GameObject* building) const;
    /// Removes every selection marker.
    void ClearMarkers();

private:
    void SpawnTroop(const std::string& path, Vec3 pos, GameObject* role, int layerName);
    void HideTargetMarkers(const std::vector<Ref<GameObject>>& buildings);
    GameObject* Tapped() const { return hit.gameObject(); }
};

}  // namespace qv
