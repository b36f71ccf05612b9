#pragma once
// Scales the level details panel by the screen's shape on the first frame, so that it keeps its
// presence on squarer screens (a 4:3 tablet shows it 1.39 times as large as a 16:9 phone).
#include "platform/core/component.h"

namespace qv {

class Adaptive : public Component {
public:
    static Ref<Adaptive> _Adaption;

    /// Screen height over width, rounded to two decimals.
    float aspectRatio = 0;
    /// The panel to scale.
    Ref<GameObject> levelInformation;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The panel's scale for a ratio in hundredths (75 gives 1.39; an unlisted ratio 1).
    static float ScaleFor(int hundredths);
};

}  // namespace qv
