#pragma once
// The background skirmish: red and yellow soldiers wander a small field and fight when they meet.
// Decoration only; it uses no route and touches no battle list.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/resources.h"

namespace qv {

class GenerateSoldiers : public Component {
public:
    static Ref<GenerateSoldiers> generateSoldiers;

    std::vector<Ref<GameObject>> red, yellow;
    std::shared_ptr<Prefab> redPfb, yellowPfb;
    float timer = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// A point of the field (x in [1.1, 8.4], z in [1.4, 4.6], on the ground).
    static Vec3 RandomPoint();

private:
    void Spawn(const std::shared_ptr<Prefab>& pfb, std::vector<Ref<GameObject>>& list);
};

}  // namespace qv
