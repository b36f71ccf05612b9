#pragma once
// Draws a mesh with a material at its object's transform. Both are shared: swapping a building's look
// is one assignment (`renderer->SetMaterial("Materials/castle-red")`), and a model change is done by
// activating another child that carries its own renderer.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/render/mesh.h"

namespace qv {

/// Holds the mesh of an object whose MeshRenderer has none of its own.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}

    /// The mesh drawn; when null, the MeshFilter on the same object gives it.
    std::shared_ptr<Mesh> mesh;
    /// Null draws with a plain white lit material.
    std::shared_ptr<Material> material;
    /// The vertex shader lifts and sways the mesh by this phase, in radians; 0 rests. With
    /// s = sin(walkPhase), each vertex v of the mesh's own space is drawn at
    /// Rz(kWalkSwayDegrees * s) * v + (0, kWalkLift * |s|, 0), its normal turned alike, before the
    /// object's transform: a walk bob that costs the processor one float a frame.
    float walkPhase = 0;
    static constexpr float kWalkLift = 0.05f;
    static constexpr float kWalkSwayDegrees = 8.f;
    /// Shadows are not drawn; kept so content can say what it wants.
    bool castShadows = false;

    /// Loads a material by resource path; a miss logs once and keeps the current one. False on a miss.
    bool SetMaterial(std::string_view path);
    /// The mesh to draw now (own or the filter's); null if none.
    const Mesh* DrawMesh() const;

    /// Every enabled renderer on an active object, in enable order.
    static const std::vector<MeshRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    bool listed_ = false;  // in All(): one that was never enabled leaves without a search
};

}  // namespace qv
