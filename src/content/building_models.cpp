/*
 * Generates building meshes from simple solids, varied by kind, level and skin, and registers a
 * coloured material for each pair of kind and team. A mesh request clamps the level, looks in a
 * cache and, on a miss, picks a palette and runs the builder for that kind. Team colour is not
 * baked in: team parts are white with a tint weight and the material supplies the colour, so one
 * mesh serves all teams. The tint is state on the mesh builder, so a part has to choose its tint
 * before adding its shape.
 */
#include "content/building_models.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "content/level_file.h"
#include "platform/core/resources.h"
#include "platform/render/mesh_builder.h"

namespace qv::content {
namespace {

// The colours of a model: the forest look of the battle, or the snow skin of the galleries, whose
// stone is colder, whose wood is darker and whose roofs are snow with only a hint of the team colour.
struct Palette {
    // These become vertex colours. White is the base for team parts, because it lets the
    // material's colour through unchanged.
    Color stone, darkStone, wood, darkWood, white, iron, glow;
    float roofTint;
};
// Values are matched to the fields by position, so a new or moved field in Palette means changing
// both palettes. The last value is the roof tint.
const Palette kForest{Color::Hex(0xb9b2a6), Color::Hex(0x8a8377), Color::Hex(0x8b5a2b), Color::Hex(0x5e3b1c),
                      Color::White(),       Color::Hex(0x55595f), Color::Hex(0xff8a2a), 1};
const Palette kSnow{Color::Hex(0xd5dde6), Color::Hex(0x9aa8b8), Color::Hex(0x6e4a2e), Color::Hex(0x4a2f1b),
                    Color::White(),       Color::Hex(0x4d5560), Color::Hex(0xffa54a), 0.25f};

// Team-coloured parts: white vertices tinted by the material (roofs less so under snow).
MeshBuilder& Team(MeshBuilder& b, const Palette& p) { return b.Tint(p.roofTint); }
// Takes no palette on purpose: flags keep the full team colour even under snow, where roofs show
// only a quarter of it.
MeshBuilder& Flagged(MeshBuilder& b) { return b.Tint(1); }
MeshBuilder& Plain(MeshBuilder& b) { return b.Tint(0); }

// The cloth starts at the pole's axis and its top edge is 0.03 below the pole's tip, whatever the
// pole's length.
void Flag(MeshBuilder& b, const Palette& p, Vec3 base, float pole) {
    Plain(b).Cylinder(base, 0.03f, pole, 4, p.darkWood);
    Flagged(b).Box(base + Vec3(0.18f, pole - 0.14f, 0), Vec3(0.34f, 0.22f, 0.03f), p.white);
}

// A keep with corner towers; every level adds height, towers and banners.
void Castle(MeshBuilder& b, const Palette& p, int level) {
    const float h = 0.8f + 0.18f * level;
    Plain(b).Box(Vec3(0, h * 0.5f, 0), Vec3(1.5f, h, 1.5f), p.stone);
    const float r = 0.78f;
    const Vec3 corners[4] = {{-r, 0, -r}, {r, 0, -r}, {-r, 0, r}, {r, 0, r}};
    // The order of the corners matters: level 1 uses just the first two, so its towers both stand
    // on the -z side.
    const int towers = level >= 2 ? 4 : 2;
    for (int i = 0; i < towers; ++i) {
        const float th = h + 0.35f + 0.1f * level;
        Plain(b).Cylinder(corners[i], 0.28f, th, 8, p.darkStone);
        Team(b, p).Cone(corners[i] + Vec3(0, th, 0), 0.36f, 0.45f, 8, p.white);
    }
    // Battlements.
    for (int i = -2; i <= 2; ++i) {
        // Each block is 0.16 high and centred 0.08 above h, so it rests on top of the wall. The
        // five are 0.3 apart, along the -z and +z edges.
        Plain(b).Box(Vec3(i * 0.3f, h + 0.08f, -0.72f), Vec3(0.14f, 0.16f, 0.1f), p.stone);
        Plain(b).Box(Vec3(i * 0.3f, h + 0.08f, 0.72f), Vec3(0.14f, 0.16f, 0.1f), p.stone);
    }
    if (level >= 3) {
        const float kh = 0.5f + 0.15f * level;
        Plain(b).Box(Vec3(0, h + kh * 0.5f, 0), Vec3(0.7f, kh, 0.7f), p.stone);
        Team(b, p).Pyramid(Vec3(0, h + kh, 0), Vec2(0.85f, 0.85f), 0.5f, p.white);
        // The flag stands on the tip of the roof, whose height is the 0.5 added here. At level 3
        // that is 1.34 + 0.95 + 0.5 = 2.79.
        Flag(b, p, Vec3(0, h + kh + 0.5f, 0), 0.6f);
    } else {
        Flag(b, p, Vec3(0, h, 0), 0.7f);
    }
    if (level >= 5) {
        // The keep's front face is at z = -0.75. Gate and banner both have their backs on that
        // plane and stand out from it, which avoids flickering coplanar faces.
        Plain(b).Box(Vec3(0, 0.25f, -0.8f), Vec3(0.45f, 0.5f, 0.1f), p.darkWood);  // gate
        Team(b, p).Box(Vec3(0, h * 0.6f, -0.77f), Vec3(0.5f, 0.35f, 0.04f), p.white);  // banner
    }
}

// Long halls with gable roofs, one more hall every level.
void Barracks(MeshBuilder& b, const Palette& p, int level) {
    const int halls = level >= 4 ? 3 : level >= 2 ? 2 : 1;
    for (int i = 0; i < halls; ++i) {
        // Centres the row on the origin: two halls sit at -0.31 and 0.31, three at -0.62, 0 and
        // 0.62.
        const float z = (i - (halls - 1) * 0.5f) * 0.62f;
        const float w = 1.4f + 0.08f * level;
        Plain(b).Box(Vec3(0, 0.3f, z), Vec3(w, 0.6f, 0.5f), p.wood);
        // The quarter turn lays the roof's long side along x, over the hall. It also carries local
        // x to -z, which is why the prism is placed at -z. Without the reset below, later parts
        // would be turned too.
        b.SetTransform(glm::rotate(Mat4(1), glm::radians(90.f), Vec3(0, 1, 0)));
        Team(b, p).Prism(Vec3(-z, 0.78f, 0), Vec3(0.62f, 0.36f, w + 0.1f), p.white);
        b.ResetTransform();
    }
    Plain(b).Cylinder(Vec3(0.85f, 0, 0.7f), 0.05f, 0.9f + 0.1f * level, 4, p.darkWood);  // spear rack
    if (level >= 3) Flag(b, p, Vec3(-0.85f, 0, -0.7f), 1.2f + 0.1f * level);
    if (level >= 5) Plain(b).Box(Vec3(0, 0.12f, 0), Vec3(1.9f, 0.24f, 1.9f), p.darkStone);  // drill yard wall
}

// A low barn with a wide roof and a paddock fence; levels add a loft and more fence.
void Stable(MeshBuilder& b, const Palette& p, int level) {
    const float w = 1.2f + 0.1f * level;
    Plain(b).Box(Vec3(-0.2f, 0.35f, 0), Vec3(w, 0.7f, 0.9f), p.darkWood);
    Team(b, p).Prism(Vec3(-0.2f, 0.92f, 0), Vec3(w + 0.15f, 0.45f, 1.05f), p.white);
    if (level >= 2) Plain(b).Box(Vec3(-0.2f, 0.32f, -0.46f), Vec3(0.4f, 0.5f, 0.04f), p.wood);  // door
    const int posts = 2 + level;
    for (int i = 0; i < posts; ++i) {
        // There are at least 3 posts, as the level is at least 1, so the divisor is never zero.
        // They spread evenly from -0.8 to 0.8, the length of the rail below.
        const float z = -0.8f + 1.6f * i / (posts - 1);
        Plain(b).Box(Vec3(0.85f, 0.22f, z), Vec3(0.06f, 0.44f, 0.06f), p.wood);
    }
    Plain(b).Box(Vec3(0.85f, 0.32f, 0), Vec3(0.04f, 0.05f, 1.6f), p.wood);
    if (level >= 3) {
        Plain(b).Box(Vec3(-0.2f, 1.25f, 0), Vec3(0.4f, 0.35f, 0.4f), p.wood);  // loft
        Team(b, p).Pyramid(Vec3(-0.2f, 1.42f, 0), Vec2(0.5f, 0.5f), 0.3f, p.white);
    }
    if (level >= 4) Plain(b).Cylinder(Vec3(-0.95f, 0, 0.6f), 0.22f, 0.4f, 8, p.wood);  // trough
    // 1.72 is the tip of the loft's roof (1.42 + 0.3). The loft appears from level 3, so it is
    // there to carry this flag.
    if (level >= 5) Flag(b, p, Vec3(-0.2f, 1.72f, 0), 0.6f);
}

// A stone forge with a chimney and anvil; the chimney and the glow grow with the level.
void Blacksmith(MeshBuilder& b, const Palette& p, int level) {
    Plain(b).Box(Vec3(0, 0.4f, 0), Vec3(1.1f, 0.8f, 1.0f), p.darkStone);
    Team(b, p).Pyramid(Vec3(0, 0.8f, 0), Vec2(1.3f, 1.2f), 0.45f + 0.05f * level, p.white);
    const int chimneys = level >= 4 ? 2 : 1;
    // Centre and height grow together so that the foot stays at 0.7, sunk into the walls, while
    // the top climbs from 1.5 at level 1 to 2.3 at level 5. A second chimney mirrors the first at
    // x = -0.35.
    for (int i = 0; i < chimneys; ++i)
        Plain(b).Box(Vec3(0.35f - 0.7f * i, 1.0f + 0.1f * level, 0.3f), Vec3(0.22f, 0.6f + 0.2f * level, 0.22f),
                     p.stone);
    Plain(b).Box(Vec3(0.8f, 0.15f, -0.4f), Vec3(0.3f, 0.3f, 0.2f), p.iron);  // anvil
    Plain(b).Box(Vec3(0.8f, 0.33f, -0.4f), Vec3(0.42f, 0.08f, 0.16f), p.iron);
    if (level >= 2) Plain(b).Box(Vec3(0, 0.3f, -0.51f), Vec3(0.4f, 0.35f, 0.02f), p.glow);  // forge mouth
    if (level >= 3) Plain(b).Cylinder(Vec3(-0.8f, 0, 0.45f), 0.18f, 0.35f, 8, p.wood);    // quench barrel
    if (level >= 5) Flag(b, p, Vec3(-0.45f, 0.8f, -0.4f), 0.9f);
}

// A tiered watchtower; one tier per level.
void Pagoda(MeshBuilder& b, const Palette& p, int level) {
    float y = 0;
    float r = 0.55f;
    Plain(b).Frustum(Vec3(0), 0.7f, 0.6f, 0.25f, 8, p.stone);
    y = 0.25f;
    // y is the running top of the tower. A roof is 0.22 high but moves y up by only 0.12, so the
    // next storey rises out of it without a gap. Each tier adds 0.54: five tiers on the 0.25 base
    // end at 2.95, with the radius down from 0.55 to about 0.24.
    for (int i = 0; i < level; ++i) {
        const float h = 0.42f;
        Plain(b).Cylinder(Vec3(0, y, 0), r, h, 8, i % 2 ? p.darkWood : p.darkStone);
        y += h;
        Team(b, p).Frustum(Vec3(0, y, 0), r + 0.25f, r * 0.4f, 0.22f, 8, p.white);
        y += 0.12f;
        r *= 0.85f;
    }
    Team(b, p).Cone(Vec3(0, y, 0), r * 0.8f, 0.4f, 8, p.white);
    // The spire starts 0.05 below the cone's tip, so it doesn't seem to float.
    Plain(b).Cylinder(Vec3(0, y + 0.35f, 0), 0.03f, 0.3f, 4, p.iron);
}

}  // namespace

// Matching is exact and case-sensitive. Any other name, "neutral" included, gets the off-white at
// the end.
Color TeamColor(const std::string& team) {
    if (team == "red") return Color::Hex(0xd63a3a);
    if (team == "yellow") return Color::Hex(0xe9c03a);
    if (team == "green") return Color::Hex(0x3fae4a);
    if (team == "blue") return Color::Hex(0x3b6fd6);
    return Color::Hex(0xf2efe6);
}

// Callers asking for the same kind, level and skin share one mesh, so changing a returned mesh
// changes it for all of them. An unknown kind gets the pagoda shape, cached under its own name.
std::shared_ptr<Mesh> BuildingMesh(const std::string& kind, int level, BuildingSkin skin) {
    static std::map<std::tuple<std::string, int, BuildingSkin>, std::shared_ptr<Mesh>> cache;
    if (level < 1) level = 1;
    if (level > 5) level = 5;
    // The level is clamped before the lookup, so 0 and 1 share an entry, as do 5 and 9. A new key
    // inserts a null pointer, which marks the mesh as still to be built; the reference stays valid
    // while it is filled.
    auto& slot = cache[{kind, level, skin}];
    if (slot) return slot;
    const Palette& p = skin == BuildingSkin::Snow ? kSnow : kForest;
    MeshBuilder b;
    if (kind == "castle") Castle(b, p, level);
    else if (kind == "barracks") Barracks(b, p, level);
    else if (kind == "stable") Stable(b, p, level);
    else if (kind == "blacksmith") Blacksmith(b, p, level);
    else Pagoda(b, p, level);
    slot = b.Build(kind + (skin == BuildingSkin::Snow ? "-snow-" : "-") + std::to_string(level));
    return slot;
}

void RegisterBuildingMaterials() {
    for (const char* kind : kKinds)
        for (const char* team : kTeams) {
            // Each pair gets its own material, so one kind can be recoloured without touching the
            // others of that team. Kind "castle" with team "red" would be found at
            // "Materials/castle-red".
            auto m = std::make_shared<Material>();
            m->name = std::string(kind) + "-" + team;
            m->color = TeamColor(team);
            Resources::Register<Material>("Materials/" + m->name, m);
        }
}

}  // namespace qv::content
