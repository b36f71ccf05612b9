#pragma once
// The battle's registry and the player's hand: which buildings and troops each side has, each side's
// strength, the end test and the battle's result, selection by taps, dispatch of troop streams and the
// targeted skills.
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/teams.h"
#include "platform/core/component.h"
#include "platform/core/ray.h"
#include "platform/physics/physics.h"
#include "platform/time/routine.h"

namespace qv {

class ProgressBar;

enum class BattleResult { undecided, win, lose };

class ClickManager : public Component {
public:
    static Ref<ClickManager> _ClickManager;

    /// What the battle keeps of one side.
    struct Side {
        /// Its troops on the map, from their spawn until they arrive, are shot, are struck or the
        /// strength bar clears them.
        std::vector<Ref<GameObject>> troops;
        /// The capacities of the buildings it owns.
        float strength = 0;
        /// Its segment of the strength bar.
        Ref<ProgressBar> segment;
    };

    Ray ray;
    RaycastHit hit;
    /// The selected sources and their positions when selected, in selection order.
    std::vector<std::pair<Ref<GameObject>, Vec3>> generationLocationOld;
    /// Building id to the garrison it kept through its last upgrade.
    std::unordered_map<std::string, double> number;
    Ref<GameObject> character;
    Ref<GameObject> build;
    double numbers = 0;
    /// Red, yellow, green, blue and neutral, by layer from 8; the neutral side fields no troops and
    /// counts no strength, so its entry stays empty.
    std::array<Side, 5> sides;
    /// The four strengths' sum.
    float totalNum = 0;
    /// Set once by the end test; the battle is not judged again.
    BattleResult result = BattleResult::undecided;
    /// Told the result once it is known, after the result's music has started (the HUD's panels).
    std::function<void(BattleResult)> onResult;
    /// Told each source of a player's dispatch and its target as the source's stream starts (the
    /// battle's looks); unset where nothing is drawn.
    std::function<void(GameObject* source, GameObject* target)> onDispatch;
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

    Side& SideOf(Team t) { return sides[TeamIndex(t)]; }
    const Side& SideOf(Team t) const { return sides[TeamIndex(t)]; }
    std::vector<Ref<GameObject>>& Troops(Team t) { return SideOf(t).troops; }
    const std::vector<Ref<GameObject>>& Troops(Team t) const { return SideOf(t).troops; }
    /// Red + yellow + blue + green, in that order.
    float SumStrengths() const;

    bool isWin() const { return result == BattleResult::win; }
    bool isLose() const { return result == BattleResult::lose; }

    /// Adds a troop to the list of the side of `layer`; the neutral layer and others add nothing.
    void AddList(int layer, GameObject* role);
    /// Removes a troop from the list of the side its tag names; other tags remove nothing.
    void RemoveList(const std::string& tagName, GameObject* role);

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
    /// The building whose model or label a ray passes through first, when the ray missed every
    /// building's arrival volume.
    bool PickBuilding(const Ray& r, RaycastHit& out) const;
    /// The building whose garrison label's plate ("Canvas/frame") lies under a screen point, when
    /// neither its volume nor its model was met: the label hangs below the model.
    bool PickLabel(Vec2 point, RaycastHit& out) const;
};

}  // namespace qv
