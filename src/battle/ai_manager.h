#pragma once
// The computer opponent of one building. What the battle core needs is here (its presence, the freeze
// mark and its shield effect, the route choice); the decision loop comes with the opponents work.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

class ClickArchitecture;

class AIManager : public Component {
public:
    float time = 0;
    float intervalTime = 0.05f;
    Ref<ClickArchitecture> clickArchitecture;
    std::string buildName, selfName, routeName;
    Ref<GameObject> character;
    double numbers = 0;
    std::array<float, 3> deviation{0, -0.5f, 0.5f};
    bool isFrozen = false;

    void Start() override;
    void Update() override;

    /// Gives `character` its destination towards `buildName`, from `selfName`.
    void Route(GameObject* part, Vec3 partPos, Vec3 pos);
};

}  // namespace qv
