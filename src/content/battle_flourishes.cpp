/*
 * Turns a dispatch, a capture or an upgrade into short-lived objects that animate themselves. Each
 * Show function reads the building positions, creates parts from meshes or billboards, and writes
 * movement, growth, timing and fade into the Flourish component of each part. No handle is kept
 * afterwards, so everything about a part's course has to be set before the function returns.
 * Meshes are built once and shared, while each mesh part gets its own material and so its own
 * colour.
 */
#include "content/battle_flourishes.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/teams.h"
#include "content/building_models.h"
#include "content/flourish.h"
#include "platform/core/engine.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

constexpr float kTwoPi = 6.2831853f;
// How far from a building's centre its line starts and ends (its model's footprint).
constexpr float kFootprint = 1.6f;

// The layer is cast to Team only after ColourOfLayer has accepted it. Other layers use "neutral",
// which TeamColor answers with its off-white fallback.
Color ColourOf(int layer) {
    return TeamColor(ColourOfLayer(layer) ? ColourName(static_cast<Team>(layer)) : "neutral");
}

// Transparent even when the colour is opaque, so that the part can fade out later.
std::shared_ptr<Material> Paint(const char* name, Color c, bool overlay = false) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->shader = "unlit";
    m->transparent = true;
    m->overlay = overlay;
    return m;
}

// A flat strip along +z from 0 to 1, `width` wide, facing up.
std::shared_ptr<Mesh> StripMesh() {
    // The near edge lies on the origin, so scaling z stretches the strip away from its starting
    // point instead of in both directions.
    static auto mesh = [] {
        MeshBuilder b;
        b.Tint(1).Quad(Vec3(-0.5f, 0, 0), Vec3(-0.5f, 0, 1), Vec3(0.5f, 0, 1), Vec3(0.5f, 0, 0), Color::White());
        return b.Build("dispatch-strip");
    }();
    return mesh;
}

// An arrow head pointing along +z, its tip at the origin.
std::shared_ptr<Mesh> HeadMesh() {
    // With the tip at the origin, the object's position is the point of the arrow, and moving it
    // to a spot puts the tip exactly there.
    static auto mesh = [] {
        MeshBuilder b;
        b.Tint(1).Triangle(Vec3(-0.45f, 0, -0.6f), Vec3(0, 0, 0), Vec3(0.45f, 0, -0.6f), Color::White());
        return b.Build("dispatch-head");
    }();
    return mesh;
}

// A flat band of radius 1, facing up.
std::shared_ptr<Mesh> BandMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.Tint(1);
        constexpr int n = 32;
        auto at = [](float r, int i) {
            const float a = kTwoPi * static_cast<float>(i) / n;
            return Vec3(std::cos(a) * r, 0, std::sin(a) * r);
        };
        // The last quad uses i + 1 = 32, a full turn, which lands back on the first edge and
        // closes the band.
        for (int i = 0; i < n; ++i) b.Quad(at(0.86f, i), at(0.86f, i + 1), at(1.f, i + 1), at(1.f, i), Color::White());
        return b.Build("flourish-band");
    }();
    return mesh;
}

// Zero tint keeps the brown pole and the golden knob in their own colours whatever the material's
// colour is.
std::shared_ptr<Mesh> PoleMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.Tint(0).Cylinder(Vec3(0), 0.05f, 3.4f, 5, Color::Hex(0x5e3b1c));
        b.Tint(0).Sphere(Vec3(0, 3.45f, 0), 0.09f, 6, Color::Hex(0xe8c547));
        return b.Build("capture-pole");
    }();
    return mesh;
}

// A cloth hanging off the pole to the right, its top edge at the origin.
std::shared_ptr<Mesh> ClothMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        // The box spans x from 0.02 to 0.82 and y from -0.56 to 0. Its inner edge thus lies within
        // the pole's 0.05 radius and the cloth seems attached.
        b.Tint(1).Box(Vec3(0.42f, -0.28f, 0), Vec3(0.8f, 0.56f, 0.04f), Color::White());
        return b.Build("capture-cloth");
    }();
    return mesh;
}

// Returns the Flourish rather than the object, so the caller can set the motion straight away and
// still reach the transform through it.
Flourish* Part(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->position(at);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go->AddComponent<Flourish>();
}

// The billboard counterpart of Part. It needs no mesh or material, since colour and blending are
// set on the billboard itself.
Flourish* Glow(const char* name, Color c, float size, Vec3 at, bool additive) {
    GameObject* go = GameObject::Create(name);
    go->transform()->position(at);
    auto* bb = go->AddComponent<Billboard>();
    bb->color = c;
    bb->size = Vec2(size);
    bb->additive = additive;
    return go->AddComponent<Flourish>();
}

}  // namespace

void ShowDispatch(const GameObject* source, const GameObject* target) {
    if (!source || !target) return;
    Vec3 from = source->transform()->position(), to = target->transform()->position();
    // Both ends are put at one height, so the distance is purely horizontal and the line lies
    // level even between buildings on different ground.
    from.y = to.y = 0.25f;
    const float distance = glm::distance(from, to);
    // The limit is 3.7 between centres. Anything longer leaves over 0.5 of line after both
    // footprints are taken off, and the division below never meets zero. Centres 10 apart give a
    // line of 6.8.
    if (distance <= 2 * kFootprint + 0.5f) return;  // neighbours: nothing to draw between them
    const Vec3 dir = (to - from) / distance;
    const Vec3 start = from + dir * kFootprint, end = to - dir * kFootprint;
    const float length = distance - 2 * kFootprint;
    const Color c = ColourOf(source->layer);
    Engine::BuildScope scope;
    // The line runs out from the source in a quarter second, holds, and fades.
    Flourish* line = Part("dispatchLine", StripMesh(), Paint("dispatch-line", Color(c.r, c.g, c.b, 0.85f), true), start);
    line->transform()->LookAt(end);
    // Growth multiplies the starting scale, so the strip can't start at zero. It starts at a
    // fiftieth of its length and grows 50 times: 6.8 starts as 0.136 and ends as 6.8. Change the
    // 0.02 and the 50 together.
    line->transform()->localScale(Vec3(0.3f, 1, length * 0.02f));
    line->grow = Vec3(1, 1, 50);
    line->motionTime = 0.25f;
    line->life = 1.1f;
    line->fadeFrom = 0.45f;
    Flourish* head = Part("dispatchHead", HeadMesh(), Paint("dispatch-head", Color(c.r, c.g, c.b, 0.95f), true), start);
    head->transform()->LookAt(end);
    // The head covers the whole line in the same 0.25 seconds the strip takes to grow, so the two
    // stay together. Their life and fade values match for the same reason.
    head->move = end - start;
    head->motionTime = 0.25f;
    head->life = 1.1f;
    head->fadeFrom = 0.45f;
}

void ShowCapture(const GameObject* building, int oldLayer, int newLayer) {
    if (!building) return;
    const Vec3 at = building->transform()->position();
    const Color c = ColourOf(newLayer), old = ColourOf(oldLayer);
    Engine::BuildScope scope;
    // A shock ring and sparks in the new owner's colour, round a white flash.
    Flourish* ring = Part("captureRing", BandMesh(), Paint("capture-ring", Color(c.r, c.g, c.b, 0.9f)), at + Vec3(0, 0.2f, 0));
    ring->transform()->localScale(Vec3(0.8f, 1, 0.8f));
    // The band spreads from radius 0.8 to 3.2, with its height scale unchanged.
    ring->grow = Vec3(4, 1, 4);
    ring->motionTime = 0.7f;
    ring->life = 0.8f;
    ring->fadeFrom = 0.3f;
    Flourish* flash = Glow("captureFlash", Color(1, 1, 0.9f, 0.9f), 3.5f, at + Vec3(0, 1.2f, 0), true);
    flash->grow = Vec3(1.5f);
    flash->motionTime = 0.35f;
    flash->life = 0.4f;
    // Zero makes the flash start fading at once.
    flash->fadeFrom = 0;
    for (int i = 0; i < 12; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / 12;
        Flourish* spark = Glow("captureSpark", Color(c.r, c.g, c.b, 1), 0.65f, at + Vec3(0, 0.8f, 0), false);
        // Sparks leave 30 degrees apart and travel 2.4 outwards. Their rise cycles through 1.2,
        // 1.6 and 2.0, so the burst doesn't form a flat ring; spark 4, for example, rises 1.6.
        spark->move = Vec3(std::cos(a) * 2.4f, 1.2f + 0.4f * static_cast<float>(i % 3), std::sin(a) * 2.4f);
        spark->motionTime = 0.8f;
        spark->life = 0.9f;
        spark->fadeFrom = 0.4f;
    }
    // The flag beside the building: the old owner's cloth comes down as the new owner's goes up.
    const Vec3 pole = at + Vec3(1.35f, 0, 0);
    Flourish* staff = Part("capturePole", PoleMesh(), Paint("capture-pole", Color::White()), pole);
    // Equals the new flag's delay plus its life, 0.35 + 2.25. Keep that sum when changing the
    // timing, or pole and flag will part company.
    staff->life = 2.6f;
    staff->fadeFrom = 0.8f;
    Flourish* down = Part("captureFlagOld", ClothMesh(), Paint("capture-flag-old", Color(old.r, old.g, old.b, 1)),
                          pole + Vec3(0, 3.35f, 0));
    // From 3.35 the old cloth drops 2.6 to 0.75, the height where the new one starts, and its life
    // ends with the motion. The new cloth makes the same journey upwards.
    down->move = Vec3(0, -2.6f, 0);
    down->motionTime = 0.5f;
    down->life = 0.5f;
    down->fadeFrom = 0.5f;
    Flourish* up = Part("captureFlag", ClothMesh(), Paint("capture-flag", Color(c.r, c.g, c.b, 1)), pole + Vec3(0, 0.75f, 0));
    up->move = Vec3(0, 2.6f, 0);
    // The new flag sets off while the old one, which takes 0.5 seconds, is still coming down, so
    // they pass each other.
    up->delay = 0.35f;
    up->motionTime = 0.7f;
    up->life = 2.25f;
    up->fadeFrom = 0.8f;
}

void ShowUpgrade(const GameObject* building) {
    if (!building) return;
    const Vec3 at = building->transform()->position();
    Engine::BuildScope scope;
    Flourish* ring = Part("upgradeRing", BandMesh(), Paint("upgrade-ring", Color(1.f, 0.85f, 0.3f, 0.85f), true), at + Vec3(0, 0.1f, 0));
    ring->transform()->localScale(Vec3(1.6f, 1, 1.6f));
    ring->move = Vec3(0, 2.2f, 0);
    // While rising from 0.1 to 2.3 above the building's position, the ring tightens from radius
    // 1.6 to 1.12.
    ring->grow = Vec3(0.7f, 1, 0.7f);
    ring->motionTime = 0.8f;
    ring->life = 0.8f;
    ring->fadeFrom = 0.4f;
}

}  // namespace qv::content
