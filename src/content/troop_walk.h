#pragma once
// The troops' procedural walk: the renderer of a troop's body, which bobs and sways it while the
// troop's agent moves, on frames that are drawn. The agent's navigation step tells it, just before the
// agent moves, how fast the troop goes; it keeps the phase of the steps and shows it as its walk phase,
// which the vertex shader poses (MeshRenderer::walkPhase). The body's transform stays at rest.
#include <memory>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {

class TroopWalk final : public MeshRenderer, public NavFollower {
public:
    TroopWalk() = default;
    TroopWalk(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : MeshRenderer(std::move(m), std::move(mat)) {}

    float phase = 0;
    float stride = 9;  // steps per unit of distance, in radians

    /// Follows the troop's agent from now on, shown or not.
    void Follow(NavMeshAgent* agent);
    void OnDestroy() override;
    /// Advances the phase by the last step's movement and shows it (0 while standing), also while the
    /// body is hidden, as the troop walks out of its building unseen.
    void BeforeStep(const Vec3& velocity, Transform* object) override;

private:
    Ref<NavMeshAgent> agent_;  // the walker, found once
};

}  // namespace qv::content
