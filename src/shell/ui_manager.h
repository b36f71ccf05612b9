#pragma once
// The battle's heads-up display. This is only the part the battle core calls (the result flags, the
// team strengths and the result announcements); the HUD with its panels, clock and records completes it.
#include <array>
#include <vector>

#include "platform/core/component.h"

namespace qv {

class ProgressBar;

class UIManager : public Component {
public:
    static Ref<UIManager> uiManager;

    /// Set by the battle's end test when the battle is decided; stays set for the scene.
    bool isWin = false;
    bool isLose = false;

    /// Strength of each team: the sum of the capacities of the buildings it owns.
    float redNum = 0, blueNum = 0, greenNum = 0, yellowNum = 0;
    float totalNum = 0;
    /// The strength bar's segments, drawn by the battle from the strengths above.
    Ref<ProgressBar> red, blue, green, yellow;

    /// The nine skill buttons by skill index (hidden in the scene), the ones in use in skill-index
    /// order, and the slot anchors of the skill bar from left to right.
    std::array<Ref<GameObject>, 9> heroSkill;
    std::vector<Ref<GameObject>> hero;
    std::vector<Ref<GameObject>> pos;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The battle was won / lost (for now the result is logged).
    void Win();
    void Lose();
};

}  // namespace qv
