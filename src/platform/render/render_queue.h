#pragma once
// What one camera sees this frame, grouped for the GPU: opaque meshes batched by (mesh, material) so
// many copies of one mesh (troops) go in one instanced draw; transparent meshes and billboards sorted
// back to front; overlay meshes last, back to front, drawn through everything. No GL here: the
// backends draw the result, tests and benchmarks inspect it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/render/mesh.h"

namespace qv {

class Camera;

/// Copies of one mesh with one material.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<Mat4> models;
    /// Each copy's walk phase (MeshRenderer::walkPhase), side by side with its model.
    std::vector<float> walkPhases;
};

/// One transparent mesh, drawn alone in depth order.
struct TransparentDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    float walkPhase = 0;
    float depth = 0;
};

struct BillboardDraw {
    Vec3 center{0};
    Vec2 size{1, 1};
    Color color;
    bool additive = true;
    std::shared_ptr<Sprite> sprite;
    float depth = 0;
};

class RenderQueue {
public:
    /// Gathers the enabled renderers on active objects whose layer is in the camera's culling mask and
    /// whose mesh bounds reach into the camera's view.
    void Collect(const Camera& camera);
    void Clear();

    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<TransparentDraw>& transparent() const { return transparent_; }
    const std::vector<BillboardDraw>& billboards() const { return billboards_; }
    /// Meshes whose material is an overlay, farthest first; drawn after the billboards without a
    /// depth test.
    const std::vector<TransparentDraw>& overlay() const { return overlay_; }
    size_t instanceCount() const;

    /// The material of renderers that have none.
    static const Material& DefaultMaterial();

private:
    struct Key {
        const Mesh* mesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.mesh) * 31 ^ std::hash<const void*>()(k.material);
        }
    };
    std::vector<DrawBatch> opaque_;
    size_t opaqueUsed_ = 0;
    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<TransparentDraw> transparent_;
    std::vector<BillboardDraw> billboards_;
    std::vector<TransparentDraw> overlay_;
};

}  // namespace qv
