/*
 * Keeps a list of the enabled canvases, fits overlay canvases to the screen and works out screen
 * matrices and draw order. OnEnable adds to the list, OnDisable and the destructor remove from it,
 * and Ordered filters and sorts it. Refresh copies scaleFactor and size into the transforms, so it
 * has to run again after the screen or the scale fields change.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace qv {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}

bool IsRootCanvas(const Canvas* c) {
    // The search starts at the parent and a disabled canvas above doesn't count, so a nested
    // canvas becomes a root when the outer one is disabled.
    for (const Transform* a = c->transform()->parent(); a; a = a->parent())
        if (auto* o = a->gameObject()->GetComponent<Canvas>(); o && o->enabled()) return false;
    return true;
}

size_t RootIndex(const Canvas* c) {
    const GameObject* root = c->transform()->root()->gameObject();
    const auto& roots = Engine::Get().roots();
    auto it = std::find(roots.begin(), roots.end(), root);
    return static_cast<size_t>(it - roots.begin());
}
}  // namespace

float Canvas::scaleFactor() const {
    const Vec2 ref = referenceResolution;
    if (scaleMode == ScaleMode::ConstantPixelSize || ref.x <= 0 || ref.y <= 0) return 1;
    float m = std::clamp(matchWidthOrHeight.get(), 0.f, 1.f);
    float lw = std::log2(Screen::width() / ref.x);
    float lh = std::log2(Screen::height() / ref.y);
    // With a 1920 x 1080 reference, a 3840 x 1080 screen gives lw 1 and lh 0: a match of 0.5
    // yields 2^0.5, about 1.41, between 2 for the width and 1 for the height.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* rt = rectTransform();
        return rt ? rt->sizeDelta() : Vec2(0);
    }
    return Vec2(Screen::width(), Screen::height()) / scaleFactor();
}

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
    // Called for its side effect: the first Get creates the event system and registers it with the
    // engine.
    EventSystem::Get();
    Refresh();
}

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas(this)) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float sf = scaleFactor();
    rt->sizeDelta(size());
    // From here on values are written only when they differ, so a repeated refresh leaves them
    // untouched.
    if (rt->pivot() != Vec2(0.5f)) rt->pivot(Vec2(0.5f));
    Transform* t = transform();
    if (t->parent()) return;  // placed by CanvasToScreen alone; world units are not pixels then
    Vec3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0);
    if (t->localPosition() != centre) t->localPosition(centre);
    if (t->localScale() != Vec3(sf)) t->localScale(Vec3(sf));
    if (t->localRotation() != QuatIdentity()) t->localRotation(QuatIdentity());
}

bool Canvas::CanvasToScreen(Mat4& out) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float sf = scaleFactor();
        out = glm::translate(Mat4(1), Vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0)) *
              glm::scale(Mat4(1), Vec3(sf, sf, 1));
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec3 p = cam->WorldToScreenPoint(transform()->position());
    // Also keeps a zero or negative depth out of the perspective division below.
    if (p.z <= 0) return false;
    // The view is 2 * orthographicSize units high, or 2 * z * tan(fov / 2) at depth z: 1080 pixels
    // with a size of 5 give 108 per unit, as do a 90 degree view and z 5.
    float ppu = cam->orthographic
                    ? Screen::height() / (2 * cam->orthographicSize)
                    : Screen::height() / (2 * p.z * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    Vec3 s = transform()->lossyScale() * ppu;
    out = glm::translate(Mat4(1), Vec3(p.x, p.y, 0)) * glm::scale(Mat4(1), Vec3(s.x, s.y, 1));
    return true;
}

std::vector<Canvas*> Canvas::Ordered() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && IsRootCanvas(c)) out.push_back(c);
    std::vector<std::pair<size_t, Canvas*>> keyed;
    for (Canvas* c : out) keyed.push_back({RootIndex(c), c});
    // Full ties keep the order of the list, which is the order of enabling.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        bool wa = a.second->renderMode == RenderMode::WorldSpace, wb = b.second->renderMode == RenderMode::WorldSpace;
        if (wa != wb) return wa;  // world-space boards first, overlays on top
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

}  // namespace qv
