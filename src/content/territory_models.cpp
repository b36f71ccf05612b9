/*
 * Builds the territory scene: a model and a locked placeholder for a given kind of building, the
 * ground with its scenery, and the smoke effect. TerritorySpot ties them together, since models,
 * placeholders and paths take their places from it. A model is a list of hidden children in a
 * fixed order, to be switched on from outside. RegisterTerritoryContent has to run before
 * BuildTerritoryModel unless the building materials are already registered, because the model
 * loads its material by name.
 */
#include "content/territory_models.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <string>

#include "content/building_models.h"
#include "content/effects.h"
#include "content/menu_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/render/billboard.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

using territory::Kind;

const Color kGrass = Color::Hex(0x74b84e);
const Color kDirt = Color::Hex(0xc9a46a);
const Color kWood = Color::Hex(0x8b5a2b);
const Color kDarkWood = Color::Hex(0x5e3b1c);
const Color kStone = Color::Hex(0xa9a398);
const Color kLeaf = Color::Hex(0x2f7a3a);
const Color kLeafLight = Color::Hex(0x4c9a3f);
const Color kIron = Color::Hex(0x55595f);
const Color kHay = Color::Hex(0xe3c35a);
const Color kRed = Color::Hex(0xd63a3a);
const Color kGold = Color::Hex(0xf3c64a);
const Color kWater = Color::Hex(0x4a90c8);

// The building's size on the territory, against its size on a battlefield.
constexpr float kBuildingScale = 4.2f;
// Yard decorations against their own meshes.
constexpr float kPropScale = 1.5f;

// One material per name, shared by whatever asks for it, so changing its colour would change those
// objects together. White leaves the colours built into the mesh as they are.
std::shared_ptr<Material> Plain(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    auto& m = cache[name];
    if (!m) {
        m = std::make_shared<Material>();
        m->name = name;
        m->color = Color::White();
    }
    return m;
}

// Without a material the object gets the shared "territory" one, which suits meshes that carry
// their own colours.
GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), material ? material : Plain("territory"));
    return go;
}

// The numeric value goes into the mesh's name in PropOf. A new entry needs a case in PropMesh, or
// its mesh comes out empty.
enum class Prop { Tree, Bush, Rock, Barrel, Crate, Hay, Fence, Tent, Banner, Torch, Anvil, Rack, Cart, Well, Dummy,
                  Flowers, Statue, Trough };

// Adds one prop to the builder, standing on y = 0 around the origin so that it can be placed by
// its foot. The Tint(0) set here holds for the shapes that follow, which keep their own colours.
void PropMesh(MeshBuilder& b, Prop p) {
    b.Tint(0);
    switch (p) {
        case Prop::Tree:
            b.Cylinder(Vec3(0), 0.15f, 0.7f, 6, kDarkWood);
            // The lower cone covers y 0.5 to 1.9 and hides the trunk's top at 0.7; the upper one
            // starts at 1.3, inside the lower, so no gap shows.
            b.Cone(Vec3(0, 0.5f, 0), 0.8f, 1.4f, 7, kLeaf);
            b.Cone(Vec3(0, 1.3f, 0), 0.55f, 1.1f, 7, kLeafLight);
            break;
        // Bush and rock reach below y = 0 (the bush down to -0.15), so they look bedded in the
        // ground and not balanced on a point.
        case Prop::Bush: b.Sphere(Vec3(0, 0.35f, 0), 0.5f, 6, kLeafLight); break;
        case Prop::Rock: b.Sphere(Vec3(0, 0.2f, 0), 0.45f, 5, kStone); break;
        case Prop::Barrel:
            b.Cylinder(Vec3(0), 0.3f, 0.7f, 8, kWood);
            // The hoops have a radius of 0.32 against the barrel's 0.3; at the same radius they
            // would be lost in its side.
            b.Cylinder(Vec3(0, 0.15f, 0), 0.32f, 0.06f, 8, kIron);
            b.Cylinder(Vec3(0, 0.5f, 0), 0.32f, 0.06f, 8, kIron);
            break;
        case Prop::Crate:
            b.Box(Vec3(0, 0.3f, 0), Vec3(0.6f), kWood);
            // The small crate's underside is at 0.575, slightly sunk into the big one's top at
            // 0.6.
            b.Box(Vec3(0.25f, 0.75f, 0.1f), Vec3(0.35f), kDarkWood);
            break;
        case Prop::Hay: b.Cylinder(Vec3(0), 0.45f, 0.6f, 10, kHay); break;
        case Prop::Fence:
            b.Box(Vec3(-0.6f, 0.35f, 0), Vec3(0.1f, 0.7f, 0.1f), kWood);
            b.Box(Vec3(0.6f, 0.35f, 0), Vec3(0.1f, 0.7f, 0.1f), kWood);
            b.Box(Vec3(0, 0.5f, 0), Vec3(1.3f, 0.08f, 0.06f), kWood);
            b.Box(Vec3(0, 0.25f, 0), Vec3(1.3f, 0.08f, 0.06f), kWood);
            break;
        case Prop::Tent:
            b.Pyramid(Vec3(0), Vec2(1.2f, 1.2f), 1.1f, kRed);
            b.Cylinder(Vec3(0, 1.0f, 0), 0.03f, 0.4f, 4, kDarkWood);
            break;
        case Prop::Banner:
            b.Cylinder(Vec3(0), 0.05f, 2.0f, 5, kDarkWood);
            b.Box(Vec3(0.28f, 1.65f, 0), Vec3(0.5f, 0.6f, 0.04f), kRed);
            // The gold patch lies against the cloth's -z face, the side turned to the camera: the
            // cloth ends at z = -0.02 and the patch goes on to -0.04.
            b.Box(Vec3(0.28f, 1.65f, -0.03f), Vec3(0.2f, 0.2f, 0.02f), kGold);
            break;
        case Prop::Torch:
            b.Cylinder(Vec3(0), 0.06f, 1.2f, 5, kDarkWood);
            b.Cone(Vec3(0, 1.2f, 0), 0.16f, 0.35f, 6, Color::Hex(0xff8a2a));
            break;
        case Prop::Anvil:
            b.Box(Vec3(0, 0.2f, 0), Vec3(0.35f, 0.4f, 0.3f), kDarkWood);
            b.Box(Vec3(0, 0.48f, 0), Vec3(0.7f, 0.16f, 0.3f), kIron);
            break;
        case Prop::Rack:
            b.Box(Vec3(0, 0.1f, 0), Vec3(1.1f, 0.1f, 0.3f), kWood);
            // Four upright shafts at x = -0.4, -0.13, 0.14 and 0.41.
            for (int i = 0; i < 4; ++i) b.Cylinder(Vec3(-0.4f + 0.27f * i, 0, 0), 0.03f, 1.3f, 4, kIron);
            b.Box(Vec3(0, 0.9f, 0), Vec3(1.1f, 0.06f, 0.06f), kWood);
            break;
        case Prop::Cart:
            b.Box(Vec3(0, 0.55f, 0), Vec3(1.2f, 0.35f, 0.7f), kWood);
            // A quarter turn about x lays the upright cylinders on their side as wheels, taking
            // (x, y, z) to (x, -z, y). The base (-0.35, -0.42, -0.35) thus lands at (-0.35, 0.35,
            // -0.42), which puts the hub at height 0.35 and the wheel's lowest point at 0.05.
            b.SetTransform(glm::rotate(Mat4(1), glm::radians(90.f), Vec3(1, 0, 0)));
            b.Cylinder(Vec3(-0.35f, -0.42f, -0.35f), 0.3f, 0.08f, 10, kDarkWood);
            b.Cylinder(Vec3(0.35f, -0.42f, -0.35f), 0.3f, 0.08f, 10, kDarkWood);
            // Without this the hay would be turned along with the wheels.
            b.ResetTransform();
            b.Box(Vec3(0, 0.85f, 0), Vec3(0.9f, 0.25f, 0.5f), kHay);
            break;
        case Prop::Well:
            b.Cylinder(Vec3(0), 0.5f, 0.5f, 10, kStone);
            // The water's top is at 0.51, just above the solid stone's 0.5; any lower and the
            // stone would cover it.
            b.Cylinder(Vec3(0, 0.45f, 0), 0.38f, 0.06f, 10, kWater);
            b.Box(Vec3(-0.45f, 0.75f, 0), Vec3(0.08f, 0.9f, 0.08f), kWood);
            b.Box(Vec3(0.45f, 0.75f, 0), Vec3(0.08f, 0.9f, 0.08f), kWood);
            b.Prism(Vec3(0, 1.35f, 0), Vec3(1.2f, 0.35f, 0.8f), kRed);
            break;
        case Prop::Dummy:
            b.Cylinder(Vec3(0), 0.05f, 1.0f, 5, kDarkWood);
            b.Cylinder(Vec3(0, 0.5f, 0), 0.2f, 0.5f, 7, kHay);
            b.Sphere(Vec3(0, 1.15f, 0), 0.18f, 6, kHay);
            b.Box(Vec3(0, 0.85f, 0), Vec3(0.8f, 0.08f, 0.08f), kDarkWood);
            break;
        case Prop::Flowers:
            b.Sphere(Vec3(0, 0.12f, 0), 0.35f, 5, kLeafLight);
            b.Sphere(Vec3(0.15f, 0.35f, 0.1f), 0.1f, 4, Color::Hex(0xf25f8a));
            b.Sphere(Vec3(-0.15f, 0.32f, -0.05f), 0.1f, 4, Color::Hex(0xfff06a));
            b.Sphere(Vec3(0.0f, 0.36f, -0.18f), 0.1f, 4, Color::Hex(0xb27cf2));
            break;
        case Prop::Statue:
            b.Box(Vec3(0, 0.25f, 0), Vec3(0.7f, 0.5f, 0.7f), kStone);
            // The figure starts on the pedestal's top at 0.5 and ends at 1.3, and the head reaches
            // down to 1.27, so the parts join.
            b.Frustum(Vec3(0, 0.5f, 0), 0.22f, 0.16f, 0.8f, 6, kGold);
            b.Sphere(Vec3(0, 1.45f, 0), 0.18f, 6, kGold);
            break;
        case Prop::Trough:
            b.Box(Vec3(0, 0.2f, 0), Vec3(1.1f, 0.4f, 0.45f), kWood);
            b.Box(Vec3(0, 0.38f, 0), Vec3(0.95f, 0.04f, 0.32f), kWater);
            break;
    }
}

// Builds a prop's mesh on first use and shares it afterwards between yards and scenery.
std::shared_ptr<Mesh> PropOf(Prop p) {
    static std::map<Prop, std::shared_ptr<Mesh>> cache;
    auto& m = cache[p];
    if (!m) {
        MeshBuilder b;
        PropMesh(b, p);
        m = b.Build("territory-prop-" + std::to_string(static_cast<int>(p)));
    }
    return m;
}

// What each kind's yard fills with, in the order the levels add it.
const std::vector<Prop>& PropsOf(Kind kind) {
    // Repeated entries are deliberate weights in the cycle, as with the stable's hay and fences. A
    // list must not be empty, because BuildTerritoryModel takes an index modulo its size.
    static const std::map<Kind, std::vector<Prop>> props{
        {Kind::Castle, {Prop::Banner, Prop::Flowers, Prop::Statue, Prop::Torch, Prop::Tree, Prop::Well}},
        {Kind::Stable, {Prop::Hay, Prop::Fence, Prop::Trough, Prop::Cart, Prop::Bush, Prop::Hay, Prop::Fence}},
        {Kind::Blacksmith, {Prop::Anvil, Prop::Barrel, Prop::Rack, Prop::Crate, Prop::Torch, Prop::Rock}},
        {Kind::Barracks, {Prop::Tent, Prop::Dummy, Prop::Rack, Prop::Banner, Prop::Barrel, Prop::Torch}},
        {Kind::Tower, {Prop::Torch, Prop::Rock, Prop::Banner, Prop::Crate, Prop::Tree, Prop::Fence}},
    };
    // Throws std::out_of_range for a kind without a list, so a new kind needs its entry above.
    return props.at(kind);
}

// The children at which the building takes its next look: the first, and one past each hiding level
// but the last.
bool IsBuildingLook(Kind kind, int child, int& look) {
    // Writes look only when it returns true. If hideFrom starts with 3, child 0 is look 1, child 4
    // is look 2, and children 1 to 3 are decorations.
    const auto& k = territory::Info(kind);
    if (child == 0) {
        look = 1;
        return true;
    }
    for (size_t i = 0; i < k.hideFrom.size(); ++i)
        if (child == k.hideFrom[i] + 1) {
            // The offset is 2 because i counts from 0 and look 1 is already taken by child 0.
            look = static_cast<int>(i) + 2;
            return true;
        }
    return false;
}

// Decoration j of a yard: rings round the building, filled from the front (the camera's side).
Vec3 YardPlace(int j) {
    // Places on each ring and the rings' radii, from the inside out. A j beyond a ring's count has
    // that count taken off and moves outwards: j = 12 becomes place 0 of the second ring. On the
    // outermost ring j is no longer reduced, which keeps r within the arrays.
    const int rings[3] = {12, 16, 20};
    const float radii[3] = {5.8f, 7.6f, 9.4f};
    int r = 0;
    while (r < 2 && j >= rings[r]) j -= rings[r++];
    const float step = 6.2831853f / static_cast<float>(rings[r]);
    // Alternate sides of the front so each level adds to a balanced yard.
    const int k = (j + 1) / 2;
    // The angle starts at -90 degrees, the -z side; odd places go one way round and even ones the
    // other. On the first ring, with steps of 30 degrees, j = 0 stands at (0, 0, -5.8), j = 1 at
    // about (2.9, 0, -5.0) and j = 2 at about (-2.9, 0, -5.0).
    const float a = -1.5707963f + (j % 2 ? 1.f : -1.f) * (static_cast<float>(k) * step + 0.5f * step * (r % 2));
    return Vec3(std::cos(a) * radii[r], 0, std::sin(a) * radii[r]);
}

// Height of a kind's first look, for what floats above it.
float LookHeight(Kind kind) {
    // The factors are heights in the building mesh's own units, scaled like the model: the castle
    // gives 1.8 * 4.2 = 7.56. Marker and lock are placed from this, so a taller first look needs a
    // new factor here.
    switch (kind) {
        case Kind::Castle: return 1.8f * kBuildingScale;
        case Kind::Stable: return 1.2f * kBuildingScale;
        case Kind::Blacksmith: return 1.6f * kBuildingScale;
        case Kind::Barracks: return 1.1f * kBuildingScale;
        case Kind::Tower: return 1.3f * kBuildingScale;
    }
    return kBuildingScale;
}

// Hangs a turning arrow 1.2 above the building's first look. The Spin sits on the inner arrow
// object, so the marker's own position stays as set here.
GameObject* Marker(Transform* parent, Kind kind) {
    GameObject* marker = GameObject::Create("marker", parent);
    marker->transform()->localPosition(Vec3(0, LookHeight(kind) + 1.2f, 0));
    MeshBuilder b;
    // A half turn about x flips the cone: its base goes from y = -0.9 to 0.9 while the tip stays
    // at 0, the marker's origin.
    b.SetTransform(glm::rotate(Mat4(1), glm::radians(180.f), Vec3(1, 0, 0)));
    b.Tint(0).Cone(Vec3(0, -0.9f, 0), 0.55f, 0.9f, 8, kGold);  // the tip points down at the yard
    // The shaft is given upright, from 0.9 to 1.7, to continue from the cone's base; still turned,
    // it would hang below the tip.
    b.ResetTransform();
    b.Tint(0).Cylinder(Vec3(0, 0.9f, 0), 0.22f, 0.8f, 8, kGold);
    GameObject* arrow = MeshObject("arrow", marker->transform(), b.Build("territory-marker"));
    arrow->transform()->localScale(Vec3(1.8f));
    auto* spin = arrow->AddComponent<Spin>();
    spin->degreesPerSecond = 60;
    spin->bobHeight = 0.35f;
    return marker;
}

// One grey material shared by the placeholders, apart from the team materials so that those keep
// their colour.
std::shared_ptr<Material> LockedMaterial() {
    static auto m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "territory-locked";
        mat->color = Color::Hex(0x8c8c8c);
        return mat;
    }();
    return m;
}

}  // namespace

// Ground position of each kind's yard, with smaller z nearer the camera. A move here carries the
// model, the placeholder and the path along, but not the trees and rocks, whose places are fixed
// numbers.
Vec3 TerritorySpot(Kind kind) {
    switch (kind) {
        case Kind::Castle: return Vec3(0, 0, 4);
        case Kind::Blacksmith: return Vec3(-25, 0, 11);
        case Kind::Tower: return Vec3(25, 0, 11);
        case Kind::Barracks: return Vec3(-21, 0, -11);
        case Kind::Stable: return Vec3(21, 0, -11);
    }
    return Vec3(0);
}

// Returns the model switched off, with its level children switched off too, so the caller has to
// turn on both the root and the children it wants seen. The order of creation matters: child i
// must stay at index i, since that index decides what it is.
GameObject* BuildTerritoryModel(Kind kind) {
    const auto& info = territory::Info(kind);
    GameObject* model = GameObject::Create(info.key);
    model->transform()->position(TerritorySpot(kind));
    auto* box = model->AddComponent<BoxCollider>();
    // Centred at half its height, so the box stands on the ground and reaches up to 9.
    box->size = Vec3(12, 9, 12);
    box->center = Vec3(0, 4.5f, 0);
    const auto material = Resources::Load<Material>(std::string("Materials/") + info.battleTag + "-red");
    const auto& props = PropsOf(kind);
    // Two more children than the top level: a top level of 10 would give indices 0 to 11.
    const int decorations = territory::TopLevel(kind) + 2;
    // Counts decorations alone, so a child that becomes a building look leaves no gap in the rings
    // or in the cycle of props.
    int yard = 0;
    for (int child = 0; child < decorations; ++child) {
        int look = 0;
        GameObject* d;
        if (IsBuildingLook(kind, child, look)) {
            d = MeshObject("look" + std::to_string(look), model->transform(), BuildingMesh(info.battleTag, look),
                           material);
            d->transform()->localScale(Vec3(kBuildingScale));
        } else {
            // Starts the list again when it runs out: with the castle's six props, yard 6 is a
            // banner once more.
            const Prop p = props[static_cast<size_t>(yard) % props.size()];
            d = MeshObject("decoration" + std::to_string(child), model->transform(), PropOf(p));
            d->transform()->localPosition(YardPlace(yard));
            // Turns each decoration by a further 47 degrees, wrapped at 360, so repeated props do
            // not face the same way: yard 1 gets 47 and yard 8 gets 376 - 360 = 16.
            d->transform()->localEulerAngles(Vec3(0, static_cast<float>(yard * 47 % 360), 0));
            d->transform()->localScale(Vec3(kPropScale));
            ++yard;
        }
        d->SetActive(false);
    }
    // Added after the loop so that it does not shift the children's indices. It is left switched
    // on and shows with the model.
    Marker(model->transform(), kind);
    model->SetActive(false);
    return model;
}

// Stands on the same spot as the model but is returned switched on. It shows the first look in
// grey at nine tenths of the size, with a lock above it.
GameObject* BuildTerritoryPlaceholder(Kind kind) {
    const auto& info = territory::Info(kind);
    GameObject* ph = GameObject::Create(std::string(info.key) + "Locked");
    ph->transform()->position(TerritorySpot(kind));
    auto* box = ph->AddComponent<BoxCollider>();
    box->size = Vec3(9, 8, 9);
    box->center = Vec3(0, 4, 0);
    GameObject* shape = MeshObject("shape", ph->transform(), BuildingMesh(info.battleTag, 1), LockedMaterial());
    shape->transform()->localScale(Vec3(kBuildingScale * 0.9f));
    GameObject* lock = GameObject::Create("lock", ph->transform());
    // The height is scaled by the same 0.9 as the shape, plus a gap of 1.5: for the castle, 7.56 *
    // 0.9 + 1.5 = about 8.3.
    lock->transform()->localPosition(Vec3(0, LookHeight(kind) * 0.9f + 1.5f, 0));
    auto* bb = lock->AddComponent<Billboard>();
    bb->sprite = EmojiSprite(kIconLock, 128);
    bb->size = Vec2(2.6f);
    bb->additive = false;
    return ph;
}

// Merges ground and paths into one mesh and water and hills into a second, both on one object,
// then adds trees, bushes and rocks as its children.
void BuildTerritoryGround() {
    GameObject* ground = GameObject::Create("ground");
    MeshBuilder g;
    // The grass slab's top lies at y = 0, the level the models stand on. The earth below begins at
    // -0.5, where the grass ends, and sticks out by 0.5 on each side as a visible edge.
    g.Tint(0).Box(Vec3(0, -0.25f, 0), Vec3(130, 0.5f, 96), kGrass);
    g.Tint(0).Box(Vec3(0, -0.8f, 0), Vec3(131, 0.6f, 97), Color::Hex(0x7b5a3a));
    // Paths from the castle's gate to every yard.
    const Vec3 gate = TerritorySpot(Kind::Castle) + Vec3(0, 0, -6);
    // Each path is a box as long as the distance, laid at the midpoint and turned so that its z
    // axis points at the yard. For the barracks, the gate (0, 0, -2) and the yard (-21, 0, -11)
    // give d = (-21, 0, -9), a length of about 22.8 and a midpoint of (-10.5, 0, -6.5).
    for (Kind k : {Kind::Stable, Kind::Blacksmith, Kind::Barracks, Kind::Tower}) {
        const Vec3 to = TerritorySpot(k);
        const Vec3 d = to - gate;
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        const float yaw = std::atan2(d.x, d.z);
        // The rotation applies first and the translation second; the other way round the path
        // would swing about the world's origin.
        g.SetTransform(glm::rotate(glm::translate(Mat4(1), (gate + to) * 0.5f), yaw, Vec3(0, 1, 0)));
        g.Tint(0).Box(Vec3(0, 0.02f, 0), Vec3(2.4f, 0.04f, len), kDirt);
    }
    // The road out is given in world coordinates, so the last path's transform has to be cleared
    // first.
    g.ResetTransform();
    g.Tint(0).Box(Vec3(0, 0.02f, -22), Vec3(2.6f, 0.04f, 30), kDirt);  // the road out
    ground->AddComponent<MeshRenderer>(g.Build("territory-ground"), Plain("territory"));

    MeshBuilder s;
    // A pond and a stream in the meadow, hills along the back.
    s.Tint(0).Cylinder(Vec3(-4, 0.0f, -20), 5.5f, 0.06f, 14, kWater);
    s.Tint(0).Box(Vec3(10, 0.03f, 27), Vec3(70, 0.05f, 4), kWater);
    // Nine hills 13 apart, from x = -52 to 52. Their bases are 16 wide, so neighbours overlap into
    // one ridge, while depth, height (7, 10 or 13) and colour vary with i.
    for (int i = 0; i < 9; ++i)
        s.Tint(0).Pyramid(Vec3(-52 + i * 13.f, 0, 40 + (i % 2) * 4.f), Vec2(16, 12), 7.f + (i % 3) * 3.f,
                          i % 2 ? Color::Hex(0x5f9a48) : Color::Hex(0x6da853));
    ground->AddComponent<MeshRenderer>(s.Build("territory-scenery"), Plain("territory"));

    // Trees and rocks round the edges, clear of the yards and the paths.
    const auto tree = PropOf(Prop::Tree), rock = PropOf(Prop::Rock), bush = PropOf(Prop::Bush);
    const Vec3 trees[] = {{-40, 0, -30}, {-36, 0, -24}, {-44, 0, -6},  {-42, 0, 4},   {-40, 0, 24}, {-12, 0, 22},
                          {12, 0, 20},   {40, 0, -30},  {37, 0, -23},  {44, 0, -6},   {42, 0, 4},   {40, 0, 24},
                          {-10, 0, -32}, {12, 0, -30},  {-30, 0, -34}, {30, 0, -34},  {-8, 0, 32},  {20, 0, 33},
                          {-34, 0, 33},  {34, 0, 31},   {8, 0, -12},   {-9, 0, -9},   {47, 0, 16},  {-48, 0, 16}};
    int i = 0;
    // Tree sizes cycle through 1.6, 1.85 and 2.1. Each tree has a companion beside it and slightly
    // to the front, a bush at even places and a rock at odd ones.
    for (const Vec3& p : trees) {
        GameObject* t = MeshObject("tree", ground->transform(), tree);
        t->transform()->position(p);
        t->transform()->localScale(Vec3(1.6f + 0.25f * static_cast<float>(i % 3)));
        GameObject* b = MeshObject(i % 2 ? "rock" : "bush", ground->transform(), i % 2 ? rock : bush);
        b->transform()->position(p + Vec3(2.2f, 0, -1.4f));
        b->transform()->localScale(Vec3(1.4f));
        ++i;
    }
}

// Can be called again without registering twice, as each part is checked by name first. The
// castle's material stands for the whole building set. Anything added below the early return is
// skipped once the effect exists.
void RegisterTerritoryContent() {
    if (!Resources::Has<Material>("Materials/castle-red")) RegisterBuildingMaterials();
    if (Resources::Has<Prefab>("effect/CFX3_Hit_SmokePuff")) return;
    Resources::RegisterPrefab("effect/CFX3_Hit_SmokePuff", [] {
        GameObject* go = GameObject::Create("CFX3_Hit_SmokePuff");
        // Six puffs in a ring of radius 0.6, 1.0472 radians (60 degrees) apart, at heights of 0.3,
        // 0.45 and 0.6 in turn.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 1.0472f;
            GameObject* puff = GameObject::Create("puff", go->transform());
            puff->transform()->localPosition(Vec3(std::cos(a) * 0.6f, 0.3f + 0.15f * static_cast<float>(i % 3),
                                                  std::sin(a) * 0.6f));
            auto* bb = puff->AddComponent<Billboard>();
            bb->color = Color(0.92f, 0.92f, 0.9f, 0.75f);
            bb->size = Vec2(1.4f);
            bb->additive = false;
        }
        // Each instance schedules its own removal, so whoever spawns the effect need not clear it
        // away.
        Destroy(go, 0.8f);
        return go;
    });
}

}  // namespace qv::content
