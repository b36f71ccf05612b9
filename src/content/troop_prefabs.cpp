#include "content/troop_prefabs.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "battle/character_movement.h"
#include "content/building_models.h"
#include "content/troop_walk.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

const Color kSkin = Color::Hex(0xf0c9a0);
const Color kSteel = Color::Hex(0x9aa1aa);
const Color kBrown = Color::Hex(0x7a4a22);
const Color kHorse = Color::Hex(0x6b4426);

// Figures are drawn larger than the troop's body in the battle (its collider) so that a stream reads
// as an army at the battle's zoom; only the look grows.
constexpr float kFigureScale = 1.7f;
// The mark on the ground under every troop: a disc in the team's colour on a light rim, so that the
// team shows from above whatever the ground, green on grass included.
constexpr float kMarkRadius = 0.34f, kRimRadius = 0.41f;
constexpr int kMarkSides = 6;

// A flat polygon facing up, cut into sides - 2 triangles from one corner: as round as it needs to be at
// a troop's size on the screen, for few triangles per troop.
void Disc(MeshBuilder& b, float y, float radius, Color c) {
    auto at = [&](int i) {
        const float a = 6.2831853f * static_cast<float>(i) / kMarkSides;
        return Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    for (int i = 1; i + 1 < kMarkSides; ++i) b.Triangle(at(0), at(i + 1), at(i), c);
}

// Each kind has its own silhouette: infantry with a spear, cavalry on a horse, heavy troops broad with
// a shield, the leader taller with a banner. All of it is one mesh, mark included, so ten thousand
// troops stay one instanced draw per kind and team.
std::shared_ptr<Mesh> TroopMesh(SoldierType type) {
    MeshBuilder b;
    // Above the ground by more than the walk's sway lowers the rim.
    b.Tint(0);
    Disc(b, 0.03f, kRimRadius, Color::Hex(0xf4f1e8));
    b.Tint(1);
    Disc(b, 0.035f, kMarkRadius, Color::White());
    b.SetTransform(glm::scale(Mat4(1), Vec3(kFigureScale)));
    switch (type) {
        case SoldierType::infantry:
            b.Tint(1).Box(Vec3(0, 0.22f, 0), Vec3(0.16f, 0.22f, 0.1f), Color::White());
            b.Tint(0).Box(Vec3(0, 0.06f, 0), Vec3(0.12f, 0.12f, 0.08f), kBrown);
            b.Tint(0).Sphere(Vec3(0, 0.4f, 0), 0.07f, 6, kSkin);
            b.Tint(0).Cylinder(Vec3(0.11f, 0.02f, 0.02f), 0.012f, 0.55f, 4, kBrown);
            b.Tint(0).Cone(Vec3(0.11f, 0.57f, 0.02f), 0.03f, 0.08f, 4, kSteel);
            break;
        case SoldierType::cavalry:
            b.Tint(0).Box(Vec3(0, 0.2f, 0), Vec3(0.14f, 0.14f, 0.42f), kHorse);
            b.Tint(0).Box(Vec3(0, 0.3f, 0.22f), Vec3(0.09f, 0.16f, 0.1f), kHorse);
            for (int i = 0; i < 4; ++i)
                b.Tint(0).Box(Vec3(i % 2 ? 0.05f : -0.05f, 0.07f, i < 2 ? 0.15f : -0.15f), Vec3(0.04f, 0.14f, 0.04f),
                              kHorse);
            b.Tint(1).Box(Vec3(0, 0.38f, -0.03f), Vec3(0.13f, 0.18f, 0.1f), Color::White());
            b.Tint(0).Sphere(Vec3(0, 0.52f, -0.03f), 0.06f, 6, kSkin);
            b.Tint(0).Cylinder(Vec3(0.09f, 0.3f, 0.1f), 0.01f, 0.4f, 4, kBrown);
            break;
        case SoldierType::heavy:
            b.Tint(1).Box(Vec3(0, 0.22f, 0), Vec3(0.24f, 0.26f, 0.16f), Color::White());
            b.Tint(0).Box(Vec3(0, 0.06f, 0), Vec3(0.18f, 0.12f, 0.12f), kSteel);
            b.Tint(0).Sphere(Vec3(0, 0.42f, 0), 0.08f, 6, kSteel);
            b.Tint(1).Box(Vec3(-0.15f, 0.22f, 0.05f), Vec3(0.04f, 0.26f, 0.2f), Color::White());  // shield
            b.Tint(0).Box(Vec3(0.16f, 0.3f, 0.04f), Vec3(0.05f, 0.28f, 0.05f), kSteel);           // hammer
            break;
        case SoldierType::leader:
            b.Tint(1).Box(Vec3(0, 0.26f, 0), Vec3(0.18f, 0.28f, 0.12f), Color::White());
            b.Tint(0).Box(Vec3(0, 0.07f, 0), Vec3(0.13f, 0.14f, 0.09f), kBrown);
            b.Tint(0).Sphere(Vec3(0, 0.48f, 0), 0.08f, 6, kSkin);
            b.Tint(0).Cone(Vec3(0, 0.54f, 0), 0.09f, 0.1f, 6, Color::Hex(0xe8c547));  // crown
            b.Tint(0).Cylinder(Vec3(-0.12f, 0.02f, 0), 0.012f, 0.8f, 4, kBrown);
            b.Tint(1).Box(Vec3(-0.2f, 0.7f, 0), Vec3(0.16f, 0.12f, 0.01f), Color::White());  // banner
            break;
    }
    return b.Build("troop");
}

struct Kind {
    const char* prefix;
    SoldierType type;
};
const Kind kKindsOfTroop[4] = {{"leader-", SoldierType::leader},
                               {"infantry-", SoldierType::infantry},
                               {"cavalry-", SoldierType::cavalry},
                               {"Heavy-", SoldierType::heavy}};

GameObject* BuildTroop(const std::string& colour, const Kind& kind, const std::shared_ptr<Mesh>& mesh,
                       const std::shared_ptr<Material>& material) {
    GameObject* root = GameObject::Create(std::string(kind.prefix) + colour);
    root->tag = colour;
    root->layer = kTroopLayer;
    GameObject* body = GameObject::Create("body", root->transform());
    body->layer = kTroopLayer;
    auto* renderer = body->AddComponent<TroopWalk>(mesh, material);
    renderer->enabled(false);  // shown once the troop is out of its home building
    GameObject* veil = GameObject::Create("Invisible", root->transform());
    veil->layer = kTroopLayer;
    auto* glow = veil->AddComponent<Billboard>();
    glow->color = Color(0.6f, 0.85f, 1.f, 0.5f);
    glow->size = Vec2(1.0f, 1.4f);
    veil->SetActive(false);

    auto* agent = root->AddComponent<NavMeshAgent>();
    renderer->Follow(agent);
    agent->speed = kind.type == SoldierType::cavalry ? 6.f : 3.f;
    // Round every building but the one it leaves and the one it is sent to (their footprints are
    // areas of the ground), so it meets no other building's volume on its way.
    agent->avoidOtherAreas = true;
    // Solid, not a trigger: the building and range volumes still see it, and troops never pair with
    // one another in the trigger search.
    auto* col = root->AddComponent<SphereCollider>();
    col->isTrigger = false;
    col->radius = kTroopRadius;
    col->center = Vec3(0, kTroopHeight, 0);
    auto* move = root->AddComponent<CharacterMovement>();
    move->soldierType = kind.type;
    move->skinned = renderer;
    return root;
}

}  // namespace

void RegisterTroopPrefabs() {
    for (const char* colour : {"red", "yellow", "green", "blue"}) {
        auto material = std::make_shared<Material>();
        material->name = std::string("troop-") + colour;
        material->color = TeamColor(colour);
        for (const Kind& kind : kKindsOfTroop) {
            auto mesh = TroopMesh(kind.type);
            const std::string c = colour;
            Resources::RegisterPrefab("Role/" + c + "/" + kind.prefix + c,
                                      [c, kind, mesh, material] { return BuildTroop(c, kind, mesh, material); });
        }
    }
}

}  // namespace qv::content
