#pragma once
// What a building shows when it changes hands or grows: it watches its owner and level after the
// battle's step, bursts and changes flag on a capture, and rises a little into its new model on an
// upgrade. It reads the building and moves only the shown model's look.
#include "platform/core/component.h"

namespace qv {
class ClickArchitecture;
}

namespace qv::content {

class BuildingReaction : public Component {
public:
    /// How deep the new model starts below its place, and how long it takes to rise into it.
    float riseDepth = 0.7f;
    float riseTime = 0.5f;

    void Start() override;
    void LateUpdate() override;

    /// True while the model is rising.
    bool rising() const { return riseAge_ >= 0; }

private:
    GameObject* ShownModel() const;
    void Settle();

    Ref<ClickArchitecture> building_;
    int layer_ = -1;
    int level_ = 0;
    float riseAge_ = -1;
    Ref<GameObject> model_;  // the model being raised
};

}  // namespace qv::content
