// Where a script's tap-object and tap-building land on the screen.
#include <limits>

#include "app/script.h"
#include "platform/core/quote.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace qv::app {

namespace {

// The middle of what is drawn of an object (its meshes' world bounds), else its position. With
// `modelsOnly`, only what its direct "level..." children draw: a building's own models, not the troops
// that walk out of it as its children.
Vec3 VisibleCentre(GameObject* go, bool modelsOnly = false) {
    // The box starts inside out, so the first corner sets both ends.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* m = r->DrawMesh();
        if (!r->enabled() || !m || m->positions.empty()) continue;
        if (modelsOnly && (r->transform()->parent() != go->transform() || r->gameObject()->name.rfind("level", 0) != 0))
            continue;
        const Mat4& w = r->transform()->localToWorld();
        // A rotated object can have any corner of its local box as an extreme in world space, so
        // all eight are transformed. The bits of i choose the sides: i = 5 takes max x, min y, max
        // z.
        for (int i = 0; i < 8; ++i) {
            Vec3 c((i & 1) ? m->boundsMax.x : m->boundsMin.x, (i & 2) ? m->boundsMax.y : m->boundsMin.y,
                   (i & 4) ? m->boundsMax.z : m->boundsMin.z);
            Vec3 p = Vec3(w * Vec4(c, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            any = true;
        }
    }
    // Without a single usable mesh the box is still inside out, so the object's own position
    // stands in.
    return any ? (lo + hi) * 0.5f : go->transform()->position();
}

bool Project(GameObject* go, Vec2& out, std::string& error, bool modelsOnly = false) {
    Camera* cam = Camera::main();
    if (!cam) {
        error = "no camera sees " + Quote(go->name);
        return false;
    }
    Vec3 s = cam->WorldToScreenPoint(VisibleCentre(go, modelsOnly));
    // Tested before the point is used, because a position behind the camera can still project to
    // plausible x and y.
    if (s.z <= 0) {
        error = Quote(go->name) + " is behind the camera";
        return false;
    }
    out = Vec2(s);
    return true;
}

// Depth first, and the first match wins. An inactive or dying object hides its whole subtree. The
// layer test passes over other objects that share the name but continues into their children.
GameObject* FindBuilding(Transform* t, std::string_view id) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return nullptr;
    if (go->name == id && go->layer >= 8 && go->layer <= 12) return go;
    for (Transform* c : t->children())
        if (GameObject* hit = FindBuilding(c, id)) return hit;
    return nullptr;
}

}  // namespace

bool ObjectScreenPoint(std::string_view path, Vec2& out, std::string& error) {
    GameObject* go = GameObject::Find(path);
    if (!go) {
        error = "no active object " + Quote(path);
        return false;
    }
    // Interface elements already have a screen rectangle, so they need no camera; everything else
    // goes through Project.
    if (auto* rt = go->GetComponent<RectTransform>()) {
        Rect r = rt->screenRect();
        if (r.width <= 0 && r.height <= 0) {
            error = Quote(path) + " is not on the screen";
            return false;
        }
        out = r.center();
        return true;
    }
    return Project(go, out, error);
}

// The first building found settles the result, even when it cannot be projected; later roots are
// not tried. Passing true aims at the building's own level models.
bool BuildingScreenPoint(std::string_view id, Vec2& out, std::string& error) {
    for (GameObject* root : Engine::Get().roots())
        if (GameObject* b = FindBuilding(root->transform(), id)) return Project(b, out, error, true);
    error = "no building " + Quote(id) + " on the team layers";
    return false;
}

}  // namespace qv::app
