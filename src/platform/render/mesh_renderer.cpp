/*
 * Lists enabled renderers in enable order for the render queue and resolves their mesh and
 * material. As listed_ mirrors membership, repeated calls do nothing, and destruction removes a
 * renderer still listed.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace qv {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

bool MeshRenderer::SetMaterial(std::string_view path) {
    auto m = Resources::Load<Material>(path);
    if (!m) return false;
    material = std::move(m);
    return true;
}

// The pointer is borrowed: the renderer's or filter's shared_ptr keeps the mesh alive.
const Mesh* MeshRenderer::DrawMesh() const {
    if (mesh) return mesh.get();
    auto* f = GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

void MeshRenderer::OnEnable() {
    if (listed_) return;
    listed_ = true;
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    auto& r = Registry();
    if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) r.erase(it);
}

MeshRenderer::~MeshRenderer() { OnDisable(); }

}  // namespace qv
