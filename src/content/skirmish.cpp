/*
 * Provides the spawner of the background skirmish with its red and yellow soldiers. BuildSkirmish
 * registers the two prefabs first, because the loads that fill the spawner's fields look them up
 * by those names.
 */
#include "content/skirmish.h"

#include "battle/generate_soldiers.h"
#include "battle/home_move.h"
#include "battle/teams.h"
#include "content/building_models.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

// The torso alone is built with Tint(1) and takes the team's colour from the material; legs, head
// and sword keep the colours given here.
std::shared_ptr<Mesh> SoldierMesh() {
    MeshBuilder b;
    b.Tint(1).Box(Vec3(0, 0.22f, 0), Vec3(0.18f, 0.24f, 0.12f), Color::White());
    b.Tint(0).Box(Vec3(0, 0.06f, 0), Vec3(0.14f, 0.12f, 0.09f), Color::Hex(0x7a4a22));
    b.Tint(0).Sphere(Vec3(0, 0.42f, 0), 0.075f, 6, Color::Hex(0xf0c9a0));
    b.Tint(0).Box(Vec3(0.13f, 0.28f, 0.06f), Vec3(0.03f, 0.03f, 0.3f), Color::Hex(0x9aa1aa));  // sword
    return b.Build("soldier");
}

GameObject* Soldier(const char* colour, int layer) {
    // One mesh serves both teams, while the material is made anew for each soldier, so recolouring
    // one leaves the others as they are.
    static auto mesh = SoldierMesh();
    GameObject* s = GameObject::Create(std::string("soldier-") + colour);
    s->layer = layer;
    s->tag = colour;
    auto m = std::make_shared<Material>();
    m->name = std::string("soldier-") + colour;
    m->color = TeamColor(colour);
    GameObject* body = GameObject::Create("body", s->transform());
    body->layer = layer;
    body->AddComponent<MeshRenderer>(mesh, m);
    // The trigger sphere reaches from the ground to 0.5, just over the top of the head at 0.495.
    auto* col = s->AddComponent<SphereCollider>();
    col->isTrigger = true;
    col->radius = 0.25f;
    col->center = Vec3(0, 0.25f, 0);
    s->AddComponent<Animator>();
    s->AddComponent<HomeMove>();
    return s;
}

}  // namespace

void RegisterSkirmishPrefabs() {
    // What is registered is a factory: the soldier is built when the lambda runs, not here.
    Resources::RegisterPrefab("skirmish/red", [] { return Soldier("red", kRedLayer); });
    Resources::RegisterPrefab("skirmish/yellow", [] { return Soldier("yellow", kYellowLayer); });
}

GameObject* BuildSkirmish() {
    RegisterSkirmishPrefabs();
    Engine::BuildScope scope;
    GameObject* go = GameObject::Create("GenerateSoldiers");
    auto* g = go->AddComponent<GenerateSoldiers>();
    g->redPfb = Resources::Load<Prefab>("skirmish/red");
    g->yellowPfb = Resources::Load<Prefab>("skirmish/yellow");
    return go;
}

}  // namespace qv::content
