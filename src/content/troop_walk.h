#pragma once
// The troops' procedural walk: the body bobs and sways while its agent moves, on frames that are drawn.
// The agent's navigation step tells it, just before the agent moves, how fast the troop goes; the walk
// keeps the phase of its steps and hands it to the body's renderer, whose vertex shader poses the
// mesh (MeshRenderer::walkPhase). The body's transform stays at rest.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {

class TroopWalk : public Component, public NavFollower {
public:
    float phase = 0;
    float stride = 9;  // steps per unit of distance, in radians

    void Start() override;
    void OnDestroy() override;
    /// Advances the phase by the last step's movement and shows it on the body (0 while standing).
    void BeforeStep(const Vec3& velocity, Transform* object) override;

private:
    Ref<NavMeshAgent> agent_;  // the walker on the same object, found once
    Ref<MeshRenderer> body_;   // the renderer of the body (the first child), found once
};

}  // namespace qv::content
