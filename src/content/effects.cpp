/*
 * Builds the looks of skills and projectiles from boxes, spheres, cones and billboards. Small
 * helpers make a mesh, a material or a glowing child; BuildSkillEffect combines them into hidden
 * objects under a parent, while RegisterSkillEffects stores builder functions under resource
 * paths. The meshes are function statics, built on first use and shared by later copies, whereas
 * each meshed part gets its own material. Spin supplies the movement, and the registered looks
 * other than the fireball set their own removal time.
 */
#include "content/effects.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "content/heroes.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

constexpr float kTwoPi = 6.2831853f;

std::shared_ptr<Material> Glass(const char* name, Color c, const char* shader = "unlit") {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->shader = shader;
    m->transparent = true;
    return m;
}

// Lays boxes end to end round the circle, each turned by -a so that its width points outwards. The
// length is the side of a polygon whose sides touch the circle, plus 0.01 to close the joints:
// radius 1 with 24 segments gives 0.263 + 0.01 = 0.273. It needs at least 3 segments, as the
// tangent gives no usable length below that.
std::shared_ptr<Mesh> RingMesh(float radius, float width, int segments) {
    MeshBuilder b;
    b.Tint(1);
    const float step = kTwoPi / segments;
    const float len = 2 * radius * std::tan(step * 0.5f) + 0.01f;
    for (int i = 0; i < segments; ++i) {
        const float a = i * step;
        b.SetTransform(glm::rotate(glm::translate(Mat4(1), Vec3(std::cos(a) * radius, 0, std::sin(a) * radius)), -a,
                                   Vec3(0, 1, 0)));
        b.Box(Vec3(0), Vec3(width, 0.03f, len), Color::White());
    }
    return b.Build("fx-ring");
}

// Additive glows only brighten what is behind them, so dark smoke has to pass false to be seen.
GameObject* Glow(const char* name, Color c, Vec2 size, Vec3 local, Transform* parent, bool additive = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition(local);
    auto* bb = go->AddComponent<Billboard>();
    bb->color = c;
    bb->size = size;
    bb->additive = additive;
    return go;
}

GameObject* Meshed(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

Spin* Spinning(GameObject* go, float dps, float bob = 0) {
    auto* s = go->AddComponent<Spin>();
    s->degreesPerSecond = dps;
    s->bobHeight = bob;
    return s;
}

// A portal over a building: two counter-turning rings and a glow, for as long as the skill's effect
// lasts after its delayed step (20 s - 2.5 s).
GameObject* Portal(const char* name, Color ring, Color glow) {
    static auto big = RingMesh(1.f, 0.14f, 24);
    static auto small = RingMesh(0.62f, 0.1f, 18);
    GameObject* root = GameObject::Create(name);
    GameObject* outer = Meshed("outer", big, Glass(name, ring, "additive"), root->transform());
    outer->transform()->localRotation(Euler(-40, 0, 0));  // turned up towards the battle camera
    // The tilt survives the turning because Spin multiplies its step on the right, so each ring
    // turns about its own tilted axis.
    Spinning(outer, 140);
    GameObject* inner = Meshed("inner", small, Glass(name, glow, "additive"), root->transform());
    inner->transform()->localRotation(Euler(-40, 0, 0));
    Spinning(inner, -220);
    Glow("core", glow, Vec2(1.2f), Vec3(0), root->transform());
    Destroy(root, 17.5f);
    return root;
}

// Steps down from y 7 to 0 in seven pieces, swinging x between 0.3 and -0.35. Each box is centred
// on its piece and turned about z to follow the slope: the first goes from x 0 to 0.3 over a drop
// of 1, a tilt of about 17 degrees. The extra 0.05 of length overlaps the joints.
std::shared_ptr<Mesh> BoltMesh() {
    MeshBuilder b;
    b.Tint(1);
    Vec3 p(0, 7, 0);
    for (int i = 0; i < 7; ++i) {
        const Vec3 q(i % 2 ? -0.35f : 0.3f, p.y - 1.0f, i % 3 ? 0.15f : -0.2f);
        const Vec3 mid = (p + q) * 0.5f;
        const Vec3 d = q - p;
        const float len = glm::length(d);
        const float tilt = std::atan2(d.x, -d.y);
        b.SetTransform(glm::rotate(glm::translate(Mat4(1), mid), tilt, Vec3(0, 0, 1)));
        b.Box(Vec3(0), Vec3(0.12f, len + 0.05f, 0.12f), Color::White());
        p = q;
    }
    return b.Build("fx-bolt");
}

}  // namespace

void Spin::Update() {
    const float dt = Time::deltaTime();
    t += dt;
    Transform* tr = transform();
    if (degreesPerSecond != 0) tr->localRotation(tr->localRotation() * Euler(0, degreesPerSecond * dt, 0));
    if (bobHeight != 0) {
        Vec3 p = tr->localPosition();
        // Adds only the change in the sine since the last frame, so the bob rides on top of other
        // movement and no starting position has to be kept. From t = 0 the steps sum to bobHeight
        // * sin(t * bobRate), a swing of bobHeight each way; at a rate of 2 one cycle takes about
        // 3.1 seconds.
        p.y += bobHeight * (std::sin(t * bobRate) - std::sin((t - dt) * bobRate));
        tr->localPosition(p);
    }
}

// The name must match exactly, and an unknown one returns null before an object is made. A built
// effect comes back inactive, so it has to be activated to be seen.
GameObject* BuildSkillEffect(const std::string& name, Transform* parent) {
    static auto ring = RingMesh(1.f, 0.12f, 24);
    GameObject* fx = nullptr;
    if (name == "LightShield") {
        // Frozen: an ice dome with crystals round its foot.
        static auto dome = [] {
            MeshBuilder b;
            b.Tint(1).Sphere(Vec3(0, 0.4f, 0), 1.35f, 12, Color::White());
            return b.Build("fx-dome");
        }();
        static auto crystals = [] {
            MeshBuilder b;
            b.Tint(1);
            for (int i = 0; i < 7; ++i) {
                const float a = i * kTwoPi / 7;
                // The remainder repeats the heights 0.5, 0.7 and 0.9, so the circle looks uneven.
                b.Cone(Vec3(std::cos(a) * 1.2f, 0, std::sin(a) * 1.2f), 0.16f, 0.5f + 0.2f * (i % 3), 4, Color::White());
            }
            return b.Build("fx-crystals");
        }();
        fx = GameObject::Create("LightShield", parent);
        Meshed("dome", dome, Glass("ice", Color(0.65f, 0.9f, 1.f, 0.35f)), fx->transform());
        Meshed("crystals", crystals, Glass("ice-crystal", Color(0.8f, 0.95f, 1.f, 0.85f)), fx->transform());
    } else if (name == "EarthShield") {
        static auto dome = [] {
            MeshBuilder b;
            b.Tint(1).Sphere(Vec3(0, 0.5f, 0), 1.45f, 10, Color::White());
            return b.Build("fx-earth-dome");
        }();
        fx = GameObject::Create("EarthShield", parent);
        Meshed("dome", dome, Glass("earth", Color(0.95f, 0.75f, 0.3f, 0.28f)), fx->transform());
        GameObject* band = Meshed("band", ring, Glass("earth-band", Color(1.f, 0.8f, 0.35f, 0.9f), "additive"),
                                  fx->transform());
        // Scaled in x and z only, so the shared ring keeps its thickness while its radius becomes
        // 1.5, just past the dome's 1.45.
        band->transform()->localScale(Vec3(1.5f, 1, 1.5f));
        band->transform()->localPosition(Vec3(0, 0.3f, 0));
        Spinning(band, 60);
    } else if (name == "Gold aura") {
        fx = GameObject::Create("Gold aura", parent);
        for (int i = 0; i < 2; ++i) {
            GameObject* r = Meshed("ring", ring, Glass("aura", Color(1.f, 0.83f, 0.25f, 0.9f), "additive"), fx->transform());
            // The second ring is wider, higher and turns the other way: scales 1.1 and 1.45,
            // heights 0.1 and 0.6.
            r->transform()->localScale(Vec3(1.1f + 0.35f * i, 1, 1.1f + 0.35f * i));
            r->transform()->localPosition(Vec3(0, 0.1f + 0.5f * i, 0));
            Spinning(r, i ? -90.f : 120.f, 0.15f);
        }
        for (int i = 0; i < 4; ++i) {
            const float a = i * kTwoPi / 4;
            Glow("spark", Color(1.f, 0.9f, 0.4f, 0.9f), Vec2(0.3f), Vec3(std::cos(a), 0.8f, std::sin(a)), fx->transform());
        }
    } else if (name == "CFX3_Vortex_Air (Blue)") {
        // The target marker of an armed skill: a turning ring and an arrow pointing down at the building.
        fx = GameObject::Create("CFX3_Vortex_Air (Blue)", parent);
        GameObject* r = Meshed("ring", ring, Glass("vortex", Color(0.3f, 0.65f, 1.f, 0.95f), "additive"), fx->transform());
        r->transform()->localScale(Vec3(1.55f, 1, 1.55f));
        Spinning(r, 200);
        static auto arrow = [] {
            MeshBuilder b;
            // The half turn about x applies to both parts and flips y: the head points down, and
            // the shaft placed at -0.75 ends up above it at +0.75.
            b.Tint(1).SetTransform(glm::rotate(Mat4(1), 3.14159265f, Vec3(1, 0, 0)));
            b.Cone(Vec3(0), 0.3f, 0.55f, 6, Color::White());
            b.Box(Vec3(0, -0.75f, 0), Vec3(0.16f, 0.5f, 0.16f), Color::White());
            return b.Build("fx-arrow");
        }();
        GameObject* a = Meshed("arrow", arrow, Glass("vortex-arrow", Color(0.45f, 0.75f, 1.f, 1.f)), fx->transform());
        a->transform()->localPosition(Vec3(0, 4.2f, 0));
        Spinning(a, 90, 0.35f);
    } else {
        return nullptr;
    }
    fx->SetActive(false);
    return fx;
}

void RegisterSkillEffects() {
    // The watchtower's projectile and the falling meteorite.
    Resources::RegisterPrefab("effect/CFX3_Fireball_A", [] {
        // No lifetime is set here, unlike in the prefabs below, so whoever launches it has to
        // destroy it. The trail sits 0.35 towards -z, behind an object that flies along its own
        // +z.
        GameObject* go = GameObject::Create("CFX3_Fireball_A");
        Glow("core", Color(1.f, 0.95f, 0.7f, 1.f), Vec2(0.35f), Vec3(0), go->transform());
        Glow("flame", Color(1.f, 0.5f, 0.1f, 0.9f), Vec2(0.8f), Vec3(0), go->transform());
        Glow("trail", Color(1.f, 0.3f, 0.05f, 0.5f), Vec2(0.55f), Vec3(0, 0, -0.35f), go->transform());
        return go;
    });
    Resources::RegisterPrefab("effect/M_3D_SmokeBomb_01", [] {
        GameObject* go = GameObject::Create("M_3D_SmokeBomb_01");
        Glow("flash", Color(1.f, 0.6f, 0.2f, 1.f), Vec2(2.6f), Vec3(0, 0.4f, 0), go->transform());
        for (int i = 0; i < 8; ++i) {
            const float a = i * kTwoPi / 8;
            // The remainders vary the puffs between sizes 0.9, 1.0 and 1.1 and heights 0.25 and
            // 0.4, which breaks up the even circle.
            Glow("smoke", Color(0.35f, 0.32f, 0.3f, 0.75f), Vec2(0.9f + 0.1f * (i % 3)),
                 Vec3(std::cos(a) * 0.7f, 0.25f + 0.15f * (i % 2), std::sin(a) * 0.7f), go->transform(), false);
        }
        static auto crater = RingMesh(0.8f, 0.25f, 16);
        Meshed("scorch", crater, Glass("scorch", Color(0.15f, 0.1f, 0.08f, 0.7f)), go->transform());
        Destroy(go, 2.0f);
        return go;
    });
    Resources::RegisterPrefab("effect/SpinPortalBlue",
                              [] { return Portal("SpinPortalBlue", Color(0.25f, 0.6f, 1.f, 0.9f), Color(0.5f, 0.85f, 1.f, 0.8f)); });
    Resources::RegisterPrefab("effect/SpinPortalGold",
                              [] { return Portal("SpinPortalGold", Color(1.f, 0.75f, 0.2f, 0.9f), Color(1.f, 0.9f, 0.5f, 0.8f)); });
    Resources::RegisterPrefab("effect/fx_magic_lightning_falling_blue", [] {
        static auto bolt = BoltMesh();
        GameObject* go = GameObject::Create("fx_magic_lightning_falling_blue");
        Meshed("bolt", bolt, Glass("bolt", Color(0.6f, 0.85f, 1.f, 1.f), "additive"), go->transform());
        Glow("flash", Color(0.7f, 0.9f, 1.f, 0.95f), Vec2(3.2f), Vec3(0, 0.5f, 0), go->transform());
        // This halo is 7 tall and centred at 3.5, so it covers the bolt from the ground to its
        // top.
        Glow("glow", Color(0.4f, 0.6f, 1.f, 0.6f), Vec2(1.2f, 7.f), Vec3(0, 3.5f, 0), go->transform());
        Destroy(go, 1.0f);
        return go;
    });
}

void RegisterSkillContent() {
    RegisterSkillEffects();
    RegisterHeroFigures();
}

}  // namespace qv::content
