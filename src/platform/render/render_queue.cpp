#include "platform/render/render_queue.h"

#include <algorithm>
#include <cmath>

#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace qv {

const Material& RenderQueue::DefaultMaterial() {
    static const Material m{"Default", Color::White(), Color::Clear(), "lit", false};
    return m;
}

void RenderQueue::Clear() {
    // Batches keep their vectors' storage from frame to frame.
    for (auto& b : opaque_) {
        b.models.clear();
        b.walkPhases.clear();
    }
    opaqueUsed_ = 0;
    index_.clear();
    transparent_.clear();
    billboards_.clear();
    overlay_.clear();
}

size_t RenderQueue::instanceCount() const {
    size_t n = transparent_.size() + overlay_.size();
    for (const auto& b : opaque_) n += b.models.size();
    return n;
}

namespace {
// The six planes of a view-projection (left, right, bottom, top, near, far), pointing inwards.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& vp) {
        const Mat4 t = glm::transpose(vp);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool Touches(Vec3 c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// How far the walk's sway can carry a point per unit of its distance from the mesh's z axis: the
// chord of the widest turn.
const float kSwayChord = 2 * std::sin(glm::radians(MeshRenderer::kWalkSwayDegrees) * 0.5f);

// A sphere around the mesh's bounds in world space. A mesh edited without MarkChanged has no bounds
// yet: it is always drawn. A walking mesh is drawn turned about its z axis and lifted (see
// MeshRenderer::walkPhase): the turn keeps every point as far from the turned centre as it was, so
// the sphere grows by how far the centre can go.
bool InView(const Frustum& f, const Mesh& m, const Mat4& model, bool walking) {
    if (m.boundsMin == Vec3(0) && m.boundsMax == Vec3(0)) return true;
    const Vec3 local = (m.boundsMin + m.boundsMax) * 0.5f;
    const Vec3 centre = Vec3(model * Vec4(local, 1));
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    float radius = glm::length(m.boundsMax - m.boundsMin) * 0.5f;
    if (walking) radius += MeshRenderer::kWalkLift + kSwayChord * glm::length(Vec2(local));
    return f.Touches(centre, radius * scale);
}
}  // namespace

void RenderQueue::Collect(const Camera& camera) {
    Clear();
    const Frustum frustum(camera.ViewProjection());
    const Vec3 camPos = camera.transform()->position();
    const Vec3 camFwd = camera.transform()->forward();
    const uint32_t mask = camera.cullingMask;
    auto visible = [mask](const GameObject* go) {
        return go->layer >= 0 && go->layer < 32 && (mask & (1u << go->layer)) && !go->IsPendingDestroy();
    };
    for (MeshRenderer* r : MeshRenderer::All()) {
        GameObject* go = r->gameObject();
        if (!r->isActiveAndEnabled() || !visible(go)) continue;
        const Mesh* mesh = r->DrawMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Material* mat = r->material ? r->material.get() : &DefaultMaterial();
        const Mat4& model = r->transform()->localToWorld();
        const float walk = r->walkPhase;
        if (!InView(frustum, *mesh, model, walk != 0)) continue;
        if (mat->transparent || mat->overlay || mat->shader == "additive") {
            const float depth = glm::dot(Vec3(model[3]) - camPos, camFwd);
            (mat->overlay ? overlay_ : transparent_).push_back({mesh, mat, model, walk, depth});
            continue;
        }
        auto [it, inserted] = index_.try_emplace(Key{mesh, mat}, opaqueUsed_);
        if (inserted) {
            if (opaqueUsed_ == opaque_.size()) opaque_.emplace_back();
            opaque_[opaqueUsed_].mesh = mesh;
            opaque_[opaqueUsed_].material = mat;
            ++opaqueUsed_;
        }
        DrawBatch& batch = opaque_[it->second];
        batch.models.push_back(model);
        batch.walkPhases.push_back(walk);
    }
    opaque_.resize(opaqueUsed_);
    for (Billboard* b : Billboard::All()) {
        GameObject* go = b->gameObject();
        if (!b->isActiveAndEnabled() || !visible(go)) continue;
        Vec3 c = b->transform()->position();
        Vec3 s = b->transform()->lossyScale();
        billboards_.push_back({c, b->size * Vec2(s.x, s.y), b->color, b->additive, b->sprite,
                               glm::dot(c - camPos, camFwd)});
    }
    auto farFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
    std::stable_sort(transparent_.begin(), transparent_.end(), farFirst);
    std::stable_sort(billboards_.begin(), billboards_.end(), farFirst);
    std::stable_sort(overlay_.begin(), overlay_.end(), farFirst);
}

}  // namespace qv
