#pragma once
// The battle's heads-up display. This is only the part the battle core calls (the result flags, the
// team strengths and the result announcements); the HUD with its panels, clock and records completes it.
#include "platform/core/component.h"

namespace qv {

class UIManager : public Component {
public:
    static Ref<UIManager> uiManager;

    /// Set by the battle's end test when the battle is decided; stays set for the scene.
    bool isWin = false;
    bool isLose = false;

    /// Strength of each team: the sum of the capacities of the buildings it owns.
    float redNum = 0, blueNum = 0, greenNum = 0, yellowNum = 0;
    float totalNum = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The battle was won / lost (for now the result is logged).
    void Win();
    void Lose();
};

}  // namespace qv
