#include "content/level_scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "shell/axis_spin.h"
#include "shell/bill_board.h"
#include "shell/cloud.h"

namespace qv::content {
namespace {

constexpr float kTau = 6.28318530718f;

std::shared_ptr<Material> SceneryMaterial(const char* name, const char* shader) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shader = shader;
    return m;
}

// Flat shapes face the camera: they lie in their own x-y plane with their front to -z, and BillBoard
// gives them the camera's rotation.
void FlatTriangle(MeshBuilder& b, Vec2 p, Vec2 q, Vec2 r, float z, Color color) {
    const Vec2 u = q - p, v = r - p;
    if (u.x * v.y - u.y * v.x > 0) std::swap(q, r);
    b.Triangle(Vec3(p, z), Vec3(q, z), Vec3(r, z), color);
}

void FlatDisc(MeshBuilder& b, Vec2 c, float r, float z, Color color) {
    const int sides = 12;
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / sides, a1 = kTau * static_cast<float>(i + 1) / sides;
        FlatTriangle(b, c, c + r * Vec2(std::cos(a0), std::sin(a0)), c + r * Vec2(std::cos(a1), std::sin(a1)), z, color);
    }
}

// A puff of three lobes on a flat base, with a bluish shade just behind and below it.
std::shared_ptr<Mesh> CloudMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        b.Tint(0);
        const Color shade = Color::Hex(0xc9dcec), white = Color::Hex(0xfbfdff);
        const struct {
            Vec2 c;
            float r;
        } lobes[] = {{{-0.85f, 0.f}, 0.62f}, {{0.f, 0.32f}, 0.85f}, {{0.9f, 0.05f}, 0.6f}};
        for (const auto& l : lobes) FlatDisc(b, l.c + Vec2(0.08f, -0.12f), l.r, 0.04f, shade);
        for (const auto& l : lobes) FlatDisc(b, l.c, l.r, 0, white);
        FlatTriangle(b, Vec2(-0.85f, -0.45f), Vec2(-0.85f, 0), Vec2(0.9f, 0), 0, white);
        FlatTriangle(b, Vec2(-0.85f, -0.45f), Vec2(0.9f, 0), Vec2(0.9f, -0.45f), 0, white);
        return b.Build("scenery-cloud");
    }();
    return mesh;
}

// A bird seen from afar: two swept wings meeting at the body.
std::shared_ptr<Mesh> BirdMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        b.Tint(0);
        const Color ink = Color::Hex(0x3b3f4a);
        for (float side : {-1.f, 1.f}) {
            FlatTriangle(b, Vec2(0, -0.06f), Vec2(side * 0.2f, 0.1f), Vec2(side * 0.17f, 0.03f), 0, ink);
            FlatTriangle(b, Vec2(side * 0.17f, 0.03f), Vec2(side * 0.2f, 0.1f), Vec2(side * 0.42f, 0.16f), 0, ink);
        }
        FlatTriangle(b, Vec2(-0.05f, 0), Vec2(0.05f, 0), Vec2(0, -0.09f), 0, ink);
        return b.Build("scenery-bird");
    }();
    return mesh;
}

// A whitewashed tower with a brown cap (no side's colour: scenery must not read as a building of a
// side); the sails turn on a child of their own.
std::shared_ptr<Mesh> WindmillMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        b.Tint(0);
        b.Frustum(Vec3(0), 0.62f, 0.42f, 1.9f, 8, Color::Hex(0xeee6d6));
        b.Cone(Vec3(0, 1.9f, 0), 0.56f, 0.62f, 8, Color::Hex(0x7a5a45));
        b.Box(Vec3(0, 0.32f, -0.55f), Vec3(0.34f, 0.6f, 0.12f), Color::Hex(0x6b4a2b));
        b.Box(Vec3(0, 2.0f, -0.42f), Vec3(0.12f, 0.12f, 0.36f), Color::Hex(0x6b4a2b));  // the axle
        return b.Build("scenery-windmill");
    }();
    return mesh;
}

std::shared_ptr<Mesh> SailsMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        b.Tint(0);
        const Color wood = Color::Hex(0x7a5532), cloth = Color::Hex(0xf4efe2);
        for (int i = 0; i < 4; ++i) {
            b.SetTransform(glm::mat4_cast(Euler(0, 0, 90.f * static_cast<float>(i))));
            b.Box(Vec3(0, 0.62f, 0), Vec3(0.07f, 1.24f, 0.05f), wood);
            b.Box(Vec3(0.15f, 0.72f, 0.01f), Vec3(0.22f, 0.9f, 0.02f), cloth);
        }
        b.ResetTransform();
        b.Box(Vec3(0), Vec3(0.2f, 0.2f, 0.1f), wood);
        return b.Build("scenery-sails");
    }();
    return mesh;
}

GameObject* Piece(const std::string& name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(mesh, material);
    return go;
}

// The same level always looks the same; its number varies the layout (no random draws: the battle's
// sequence is the battle's).
float Vary(int level, int i) {
    uint32_t h = static_cast<uint32_t>(level * 73 + i * 151 + 17) * 2654435761u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 999.f;  // 0..1
}

float DistanceToBox(Vec2 p, Vec2 centre, Vec2 size) {
    const Vec2 d = glm::max(glm::abs(p - centre) - size * 0.5f, Vec2(0));
    return glm::length(d);
}

// How far a point of the ground is from everything standing on it.
float Clearance(const LevelData& level, Vec2 p) {
    float c = std::numeric_limits<float>::max();
    for (const auto& b : level.buildings) c = std::min(c, glm::distance(p, b.position) - 1.5f);
    for (const auto& o : level.obstacles) c = std::min(c, DistanceToBox(p, o.position, o.size));
    for (const auto& d : level.decorations) c = std::min(c, glm::distance(p, d.position) - 0.5f * d.scale);
    return c;
}

void Clouds(const LevelData& level, Transform* root, float farSide) {
    const auto material = SceneryMaterial("scenery-cloud", "unlit");
    const Vec2 half = level.ground * 0.5f;
    // A row on the far rim, low enough to stay clear of the heads-up display above it, and a sparser
    // one below the near edge.
    const int far = std::clamp(static_cast<int>(level.ground.x / 9), 2, 5);
    const int near = std::clamp(static_cast<int>(level.ground.x / 14), 1, 3);
    int n = 0;
    for (int row = 0; row < 2; ++row) {
        const int count = row == 0 ? far : near;
        for (int i = 0; i < count; ++i, ++n) {
            const float u = (static_cast<float>(i) + 0.2f + 0.6f * Vary(level.number, n)) / static_cast<float>(count);
            const float x = -half.x + u * level.ground.x - 1.5f;  // the drift carries it 3 to the right and back
            const float z = row == 0 ? farSide * (half.y + 0.1f + 0.4f * Vary(level.number, n + 40))
                                     : -farSide * (half.y + 2.4f + 0.8f * Vary(level.number, n + 40));
            const float y = row == 0 ? 0.1f + 0.2f * Vary(level.number, n + 80) : 1.f;
            GameObject* cloud = Piece("cloud" + std::to_string(n), root, CloudMesh(), material);
            cloud->transform()->position(Vec3(x, y, z));
            cloud->transform()->localScale(Vec3(0.9f + 0.5f * Vary(level.number, n + 120)));
            cloud->AddComponent<BillBoard>();
            cloud->AddComponent<Cloud>();
        }
    }
}

void Flock(const LevelData& level, Transform* root) {
    const auto material = SceneryMaterial("scenery-bird", "unlit");
    const float radius = std::min(level.ground.x, level.ground.y) * 0.3f;
    GameObject* flock = GameObject::Create("flock", root);
    flock->transform()->position(Vec3(level.ground.x * (Vary(level.number, 200) - 0.5f) * 0.3f, 6.f,
                                      level.ground.y * (Vary(level.number, 201) - 0.5f) * 0.2f));
    // Round one way or the other, about half a minute a lap.
    flock->AddComponent<AxisSpin>()->rotate_y = Vary(level.number, 202) < 0.5f ? 12.f : -12.f;
    const int birds = 5;
    for (int i = 0; i < birds; ++i) {
        GameObject* bird = Piece("bird" + std::to_string(i), flock->transform(), BirdMesh(), material);
        // A loose vee trailing the leader round the circle.
        const float a = -0.09f * static_cast<float>(i);
        const float r = radius + (i % 2 ? 0.7f : -0.7f) * static_cast<float>((i + 1) / 2);
        bird->transform()->localPosition(Vec3(std::cos(a) * r, 0.25f * static_cast<float>(i % 3), std::sin(a) * r));
        bird->transform()->localScale(Vec3(i == 0 ? 1.8f : 1.4f + 0.2f * static_cast<float>(i % 2)));
        bird->AddComponent<BillBoard>();
    }
}

void Windmills(const LevelData& level, Transform* root, float farSide) {
    const Vec2 half = level.ground * 0.5f - Vec2(1.4f);
    if (half.x <= 0 || half.y <= 0) return;
    // The near corners and the middles of the sides: the far corners lie under the heads-up display.
    const Vec2 spots[] = {{-half.x, -farSide * half.y}, {half.x, -farSide * half.y}, {-half.x, 0}, {half.x, 0}};
    std::vector<std::pair<float, Vec2>> free;
    for (Vec2 s : spots)
        if (float c = Clearance(level, s); c >= 1.8f) free.push_back({c, s});
    std::stable_sort(free.begin(), free.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto material = SceneryMaterial("scenery-windmill", "lit");
    std::vector<Vec2> placed;
    for (const auto& [clearance, at] : free) {
        if (placed.size() == 2) break;
        if (!placed.empty() && (placed[0].x < 0) == (at.x < 0)) continue;  // one on each side
        const int n = static_cast<int>(placed.size());
        placed.push_back(at);
        GameObject* mill = Piece("windmill" + std::to_string(n), root, WindmillMesh(), material);
        mill->transform()->position(Vec3(at.x, 0, at.y));
        // Its sails to the camera's side, turned a little towards the middle of the field.
        const float yaw = (farSide > 0 ? 0.f : 180.f) + (at.x < 0 ? -18.f : 18.f) * farSide;
        mill->transform()->rotation(Euler(0, yaw, 0));
        mill->transform()->localScale(Vec3(1.3f));
        GameObject* sails = Piece("sails", mill->transform(), SailsMesh(), material);
        sails->transform()->localPosition(Vec3(0, 2.f, -0.64f));
        // Tipped back towards the camera above, so that they show their cloth.
        sails->transform()->localRotation(Euler(35, 0, 45.f * Vary(level.number, 300 + n)));
        sails->AddComponent<AxisSpin>()->rotate_z = 50.f + 20.f * Vary(level.number, 310 + n);
    }
}

}  // namespace

GameObject* BuildLevelScenery(const LevelData& level) {
    GameObject* root = GameObject::Create("scenery");
    // The far side is the one the camera looks towards.
    const float farSide = level.camera.lookAt.z >= level.camera.position.z ? 1.f : -1.f;
    Clouds(level, root->transform(), farSide);
    Flock(level, root->transform());
    Windmills(level, root->transform(), farSide);
    return root;
}

}  // namespace qv::content
