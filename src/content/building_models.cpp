#include "content/building_models.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "content/level_file.h"
#include "platform/core/resources.h"
#include "platform/render/mesh_builder.h"

namespace qv::content {
namespace {

const Color kStone = Color::Hex(0xb9b2a6);
const Color kDarkStone = Color::Hex(0x8a8377);
const Color kWood = Color::Hex(0x8b5a2b);
const Color kDarkWood = Color::Hex(0x5e3b1c);
const Color kWhite = Color::White();
const Color kIron = Color::Hex(0x55595f);
const Color kGlow = Color::Hex(0xff8a2a);

// Team-coloured parts: white vertices tinted fully by the material.
MeshBuilder& Team(MeshBuilder& b) { return b.Tint(1); }
MeshBuilder& Plain(MeshBuilder& b) { return b.Tint(0); }

void Flag(MeshBuilder& b, Vec3 base, float pole) {
    Plain(b).Cylinder(base, 0.03f, pole, 4, kDarkWood);
    Team(b).Box(base + Vec3(0.18f, pole - 0.14f, 0), Vec3(0.34f, 0.22f, 0.03f), kWhite);
}

// A keep with corner towers; every level adds height, towers and banners.
void Castle(MeshBuilder& b, int level) {
    const float h = 0.8f + 0.18f * level;
    Plain(b).Box(Vec3(0, h * 0.5f, 0), Vec3(1.5f, h, 1.5f), kStone);
    const float r = 0.78f;
    const Vec3 corners[4] = {{-r, 0, -r}, {r, 0, -r}, {-r, 0, r}, {r, 0, r}};
    const int towers = level >= 2 ? 4 : 2;
    for (int i = 0; i < towers; ++i) {
        const float th = h + 0.35f + 0.1f * level;
        Plain(b).Cylinder(corners[i], 0.28f, th, 8, kDarkStone);
        Team(b).Cone(corners[i] + Vec3(0, th, 0), 0.36f, 0.45f, 8, kWhite);
    }
    // Battlements.
    for (int i = -2; i <= 2; ++i) {
        Plain(b).Box(Vec3(i * 0.3f, h + 0.08f, -0.72f), Vec3(0.14f, 0.16f, 0.1f), kStone);
        Plain(b).Box(Vec3(i * 0.3f, h + 0.08f, 0.72f), Vec3(0.14f, 0.16f, 0.1f), kStone);
    }
    if (level >= 3) {
        const float kh = 0.5f + 0.15f * level;
        Plain(b).Box(Vec3(0, h + kh * 0.5f, 0), Vec3(0.7f, kh, 0.7f), kStone);
        Team(b).Pyramid(Vec3(0, h + kh, 0), Vec2(0.85f, 0.85f), 0.5f, kWhite);
        Flag(b, Vec3(0, h + kh + 0.5f, 0), 0.6f);
    } else {
        Flag(b, Vec3(0, h, 0), 0.7f);
    }
    if (level >= 5) {
        Plain(b).Box(Vec3(0, 0.25f, -0.8f), Vec3(0.45f, 0.5f, 0.1f), kDarkWood);  // gate
        Team(b).Box(Vec3(0, h * 0.6f, -0.77f), Vec3(0.5f, 0.35f, 0.04f), kWhite);  // banner
    }
}

// Long halls with gable roofs, one more hall every level.
void Barracks(MeshBuilder& b, int level) {
    const int halls = level >= 4 ? 3 : level >= 2 ? 2 : 1;
    for (int i = 0; i < halls; ++i) {
        const float z = (i - (halls - 1) * 0.5f) * 0.62f;
        const float w = 1.4f + 0.08f * level;
        Plain(b).Box(Vec3(0, 0.3f, z), Vec3(w, 0.6f, 0.5f), kWood);
        b.SetTransform(glm::rotate(Mat4(1), glm::radians(90.f), Vec3(0, 1, 0)));
        Team(b).Prism(Vec3(-z, 0.78f, 0), Vec3(0.62f, 0.36f, w + 0.1f), kWhite);
        b.ResetTransform();
    }
    Plain(b).Cylinder(Vec3(0.85f, 0, 0.7f), 0.05f, 0.9f + 0.1f * level, 4, kDarkWood);  // spear rack
    if (level >= 3) Flag(b, Vec3(-0.85f, 0, -0.7f), 1.2f + 0.1f * level);
    if (level >= 5) Plain(b).Box(Vec3(0, 0.12f, 0), Vec3(1.9f, 0.24f, 1.9f), kDarkStone);  // drill yard wall
}

// A low barn with a wide roof and a paddock fence; levels add a loft and more fence.
void Stable(MeshBuilder& b, int level) {
    const float w = 1.2f + 0.1f * level;
    Plain(b).Box(Vec3(-0.2f, 0.35f, 0), Vec3(w, 0.7f, 0.9f), kDarkWood);
    Team(b).Prism(Vec3(-0.2f, 0.92f, 0), Vec3(w + 0.15f, 0.45f, 1.05f), kWhite);
    if (level >= 2) Plain(b).Box(Vec3(-0.2f, 0.32f, -0.46f), Vec3(0.4f, 0.5f, 0.04f), kWood);  // door
    const int posts = 2 + level;
    for (int i = 0; i < posts; ++i) {
        const float z = -0.8f + 1.6f * i / (posts - 1);
        Plain(b).Box(Vec3(0.85f, 0.22f, z), Vec3(0.06f, 0.44f, 0.06f), kWood);
    }
    Plain(b).Box(Vec3(0.85f, 0.32f, 0), Vec3(0.04f, 0.05f, 1.6f), kWood);
    if (level >= 3) {
        Plain(b).Box(Vec3(-0.2f, 1.25f, 0), Vec3(0.4f, 0.35f, 0.4f), kWood);  // loft
        Team(b).Pyramid(Vec3(-0.2f, 1.42f, 0), Vec2(0.5f, 0.5f), 0.3f, kWhite);
    }
    if (level >= 4) Plain(b).Cylinder(Vec3(-0.95f, 0, 0.6f), 0.22f, 0.4f, 8, kWood);  // trough
    if (level >= 5) Flag(b, Vec3(-0.2f, 1.72f, 0), 0.6f);
}

// A stone forge with a chimney and anvil; the chimney and the glow grow with the level.
void Blacksmith(MeshBuilder& b, int level) {
    Plain(b).Box(Vec3(0, 0.4f, 0), Vec3(1.1f, 0.8f, 1.0f), kDarkStone);
    Team(b).Pyramid(Vec3(0, 0.8f, 0), Vec2(1.3f, 1.2f), 0.45f + 0.05f * level, kWhite);
    const int chimneys = level >= 4 ? 2 : 1;
    for (int i = 0; i < chimneys; ++i)
        Plain(b).Box(Vec3(0.35f - 0.7f * i, 1.0f + 0.1f * level, 0.3f), Vec3(0.22f, 0.6f + 0.2f * level, 0.22f),
                     kStone);
    Plain(b).Box(Vec3(0.8f, 0.15f, -0.4f), Vec3(0.3f, 0.3f, 0.2f), kIron);  // anvil
    Plain(b).Box(Vec3(0.8f, 0.33f, -0.4f), Vec3(0.42f, 0.08f, 0.16f), kIron);
    if (level >= 2) Plain(b).Box(Vec3(0, 0.3f, -0.51f), Vec3(0.4f, 0.35f, 0.02f), kGlow);  // forge mouth
    if (level >= 3) Plain(b).Cylinder(Vec3(-0.8f, 0, 0.45f), 0.18f, 0.35f, 8, kWood);    // quench barrel
    if (level >= 5) Flag(b, Vec3(-0.45f, 0.8f, -0.4f), 0.9f);
}

// A tiered watchtower; one tier per level.
void Pagoda(MeshBuilder& b, int level) {
    float y = 0;
    float r = 0.55f;
    Plain(b).Frustum(Vec3(0), 0.7f, 0.6f, 0.25f, 8, kStone);
    y = 0.25f;
    for (int i = 0; i < level; ++i) {
        const float h = 0.42f;
        Plain(b).Cylinder(Vec3(0, y, 0), r, h, 8, i % 2 ? kDarkWood : kDarkStone);
        y += h;
        Team(b).Frustum(Vec3(0, y, 0), r + 0.25f, r * 0.4f, 0.22f, 8, kWhite);
        y += 0.12f;
        r *= 0.85f;
    }
    Team(b).Cone(Vec3(0, y, 0), r * 0.8f, 0.4f, 8, kWhite);
    Plain(b).Cylinder(Vec3(0, y + 0.35f, 0), 0.03f, 0.3f, 4, kIron);
}

}  // namespace

Color TeamColor(const std::string& team) {
    if (team == "red") return Color::Hex(0xd63a3a);
    if (team == "yellow") return Color::Hex(0xe9c03a);
    if (team == "green") return Color::Hex(0x3fae4a);
    if (team == "blue") return Color::Hex(0x3b6fd6);
    return Color::Hex(0xf2efe6);
}

std::shared_ptr<Mesh> BuildingMesh(const std::string& kind, int level) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Mesh>> cache;
    if (level < 1) level = 1;
    if (level > 5) level = 5;
    auto& slot = cache[{kind, level}];
    if (slot) return slot;
    MeshBuilder b;
    if (kind == "castle") Castle(b, level);
    else if (kind == "barracks") Barracks(b, level);
    else if (kind == "stable") Stable(b, level);
    else if (kind == "blacksmith") Blacksmith(b, level);
    else Pagoda(b, level);
    slot = b.Build(kind + "-" + std::to_string(level));
    return slot;
}

void RegisterBuildingMaterials() {
    for (const char* kind : kKinds)
        for (const char* team : kTeams) {
            auto m = std::make_shared<Material>();
            m->name = std::string(kind) + "-" + team;
            m->color = TeamColor(team);
            Resources::Register<Material>("Materials/" + m->name, m);
        }
}

}  // namespace qv::content
