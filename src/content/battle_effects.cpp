/*
 * Builds battle effects in code from box rings, billboards and solid-colour sprites. Registration
 * stores factory lambdas under resource paths, and each lambda puts together a new object tree
 * when it runs. Building effects take another route: they are made directly under a parent, with
 * the skill effects tried first and the ones made here left inactive until someone switches them
 * on.
 */
#include "content/battle_effects.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "content/building_models.h"
#include "content/effects.h"
#include "content/level_file.h"
#include "content/selection_ring.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

// Approximates a circle with boxes laid along its tangents. Each box is as long as one side of the
// polygon drawn round the circle, plus 0.01 so neighbours overlap: radius 1 with 20 segments gives
// about 0.327. It needs at least 3 segments, as the tangent blows up at 2.
std::shared_ptr<Mesh> Ring(float radius, float width, int segments) {
    MeshBuilder b;
    b.Tint(1);
    const float step = 6.2831853f / segments;
    const float len = 2 * radius * std::tan(step * 0.5f) + 0.01f;
    for (int i = 0; i < segments; ++i) {
        const float a = i * step;
        // Turning by -a points the box's local x outward from the centre, so width is measured
        // radially and len runs along the circle.
        b.SetTransform(glm::rotate(glm::translate(Mat4(1), Vec3(std::cos(a) * radius, 0, std::sin(a) * radius)),
                                   -a, Vec3(0, 1, 0)));
        b.Box(Vec3(0, 0.01f, 0), Vec3(width, 0.02f, len), Color::White());
    }
    return b.Build("ring");
}

// Makes a new material per call, so changing the colour of one effect leaves the others alone.
std::shared_ptr<Material> Glow(const char* name, Color c, const char* shader = "additive") {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->shader = shader;
    m->transparent = true;
    return m;
}

// One unit ring mesh is built on first use and shared, then scaled in x and z to the wanted
// radius. The band widens with it: at radius 1.3 the 0.12 width becomes 0.156. Height stays
// unscaled.
GameObject* RingObject(const char* name, float radius, Color c, Transform* parent = nullptr) {
    static auto mesh = Ring(1.f, 0.12f, 20);
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localScale(Vec3(radius, 1, radius));
    go->AddComponent<MeshRenderer>(mesh, Glow(name, c));
    return go;
}

// Blending stays at the billboard's default; the smoke puffs override it afterwards.
GameObject* GlowObject(const char* name, Color c, Vec2 size, Vec3 local, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition(local);
    auto* bb = go->AddComponent<Billboard>();
    bb->color = c;
    bb->size = size;
    return go;
}

std::shared_ptr<Sprite> SolidSprite(const std::string& name, Color c) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = s->height = 4;
    s->rasterize = [c](Sprite& sp) {
        sp.rgba.resize(static_cast<size_t>(sp.width * sp.height * 4));
        for (size_t i = 0; i < sp.rgba.size(); i += 4) {
            sp.rgba[i] = static_cast<uint8_t>(c.r * 255);
            sp.rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
            sp.rgba[i + 2] = static_cast<uint8_t>(c.b * 255);
            sp.rgba[i + 3] = 255;
        }
    };
    return s;
}

}  // namespace

// A name that matches nothing still yields an object: a gold ring carrying that name, which is how
// "Gold aura" gets its look. The result is therefore no proof that the name was known. A skill
// effect is returned just as its builder left it, without passing the SetActive call below.
GameObject* BuildBuildingEffect(const std::string& name, Transform* parent) {
    if (GameObject* skill = BuildSkillEffect(name, parent)) return skill;
    GameObject* fx = nullptr;
    if (name == "L_Twist_sorsery") fx = RingObject("L_Twist_sorsery", 1.3f, Color(0.75f, 0.35f, 1.f, 0.8f), parent);
    else if (name == "LightShield") fx = GlowObject("LightShield", Color(0.6f, 0.9f, 1.f, 0.55f), Vec2(2.6f), Vec3(0, 1, 0), parent);
    else if (name == "CFX3_Vortex_Air (Blue)")
        fx = RingObject("CFX3_Vortex_Air (Blue)", 1.5f, Color(0.3f, 0.6f, 1.f, 0.9f), parent);
    else if (name == "EarthShield") fx = GlowObject("EarthShield", Color(0.9f, 0.75f, 0.35f, 0.45f), Vec2(2.8f), Vec3(0, 1, 0), parent);
    else fx = RingObject(name.c_str(), 1.2f, Color(1.f, 0.82f, 0.2f, 0.8f), parent);
    fx->SetActive(false);
    return fx;
}

void RegisterBattleEffects() {
    // The selection markers: the later levels' marker sits higher, on their larger buildings' plinths.
    Resources::RegisterPrefab("effect/BasicZoneWhite", [] { return BuildSelectionRing("BasicZoneWhite", 1.9f); });
    Resources::RegisterPrefab("effect/BasicZoneWhite 1", [] { return BuildSelectionRing("BasicZoneWhite 1", 2.0f); });
    Resources::RegisterPrefab("effect/fx_magic_lightning_falling_blue", [] {
        GameObject* go = GlowObject("fx_magic_lightning_falling_blue", Color(0.5f, 0.75f, 1.f, 1.f), Vec2(0.6f, 6.f),
                                    Vec3(0));
        // The flash hangs under the bolt, so the single timed Destroy on the bolt covers both.
        GlowObject("flash", Color(0.7f, 0.9f, 1.f, 0.9f), Vec2(3.f), Vec3(0, 0.5f, 0), go->transform());
        Destroy(go, 1.0f);
        return go;
    });
    Resources::RegisterPrefab("effect/3D_SmokeBomb_01", [] {
        GameObject* go = GameObject::Create("3D_SmokeBomb_01");
        for (int i = 0; i < 5; ++i) {
            // 1.2566 radians is a fifth of a turn, so the five puffs climb in a spiral of radius
            // 0.5, from height 0 to 0.8.
            const float a = i * 1.2566f;
            auto* puff = GlowObject("puff", Color(0.85f, 0.85f, 0.85f, 0.7f), Vec2(1.1f),
                                    Vec3(std::cos(a) * 0.5f, 0.2f * i, std::sin(a) * 0.5f), go->transform());
            // Additive blending would brighten whatever is behind the puff and make grey smoke
            // look like light.
            puff->GetComponent<Billboard>()->additive = false;
        }
        return go;
    });
    Resources::RegisterPrefab("effect/CFX3_Fireball_A", [] {
        return GlowObject("CFX3_Fireball_A", Color(1.f, 0.55f, 0.15f, 1.f), Vec2(0.5f), Vec3(0));
    });
    // Sprites are registered as ready objects rather than factories, one for each team name, so
    // users of a path share one sprite.
    for (const char* team : kTeams) Resources::Register<Sprite>(std::string("sprite/") + team, SolidSprite(team, TeamColor(team)));
}

}  // namespace qv::content
