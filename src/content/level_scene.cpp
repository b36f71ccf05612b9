/*
 * Turns a level into the active scene. A level number leads to a path, the file is parsed and
 * tried on a temporary navigation mesh, and the result, or null for a refused level, goes to one
 * builder that both outcomes share. That builder registers shared content first, then makes the
 * managers, HUD, camera, ground and mesh, and only for a real level the battle registry,
 * buildings, routes and scenery. The trial and the scene describe the ground to the mesh through
 * the same helper, so a path proved in the check also holds in the battle. The navigation mesh is
 * global state: checking a level replaces and then clears it, so a check must come before the
 * scene is built.
 */
#include "content/level_scene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "ads/judge_server_connect.h"
#include "battle/click_manager.h"
#include "battle/progress_bar.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "battle/way_points.h"
#include "content/asset_paths.h"
#include "content/battle_effects.h"
#include "content/battle_flourishes.h"
#include "content/building_models.h"
#include "content/building_prefab.h"
#include "content/effects.h"
#include "content/label_layout.h"
#include "content/level_scenery.h"
#include "content/skill_hud.h"
#include "content/troop_prefabs.h"
#include "language/localization.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "progress/data_manager.h"
#include "progress/offline_time_manager.h"
#include "shell/battle_hud.h"
#include "shell/self_adaption.h"
#include "shell/ui_manager.h"
#include "sound/audio_manager.h"

namespace qv::content {
namespace {

// The rock colour serves walls, rocks and stones alike; water, bushes and trees keep the same
// colours in every theme.
struct Theme {
    Color grass, edge, rock;
};

// An unknown name falls through to the forest colours, so a caller always gets a usable palette.
Theme ThemeOf(const std::string& name) {
    if (name == "prairie") return {Color::Hex(0xa8c66c), Color::Hex(0x8a6d45), Color::Hex(0x9a8f7d)};
    if (name == "fjord") return {Color::Hex(0xdfe8ee), Color::Hex(0x6f7f8c), Color::Hex(0x7d8a96)};
    if (name == "island") return {Color::Hex(0x8fcf6a), Color::Hex(0xe6d39a), Color::Hex(0x8d8575)};
    return {Color::Hex(0x6fae4f), Color::Hex(0x7b5a3a), Color::Hex(0x8c877e)};
}

// Makes a new material on each call, so recolouring one object's material leaves the others alone.
// Callers here pass white because the shapes' own colours go into the mesh.
std::shared_ptr<Material> Plain(const std::string& name, Color c) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    return m;
}

// Level positions are Vec2 with y meaning world z. A 40 by 24 ground, centred on the origin, runs
// from (-20, 0, -12) to (20, 0, 12).
NavMeshInput NavInput(const LevelData& level) {
    NavMeshInput in;
    in.groundMin = Vec3(-level.ground.x * 0.5f, 0, -level.ground.y * 0.5f);
    in.groundMax = Vec3(level.ground.x * 0.5f, 0, level.ground.y * 0.5f);
    // Every obstacle blocks, whatever its kind: water is drawn almost flat but still enters with
    // its full height. The centre is lifted by half the height so that the box stands on y = 0; a
    // height of 3 spans 0 to 3.
    for (const auto& o : level.obstacles)
        in.boxes.push_back({Vec3(o.position.x, o.height * 0.5f, o.position.y), Vec3(o.size.x, o.height, o.size.y), 0});
    // Each building's footprint is an area of its own, numbered by the building's id, that troops go
    // round unless they leave it or are sent to it.
    for (const auto& b : level.buildings)
        in.areas.push_back({Vec3(b.position.x, 0, b.position.y), BuildingFootprint(), b.id});
    return in;
}

void BuildGround(const LevelData& level, const Theme& theme) {
    GameObject* ground = GameObject::Create("ground");
    ground->layer = kGroundLayer;
    ground->tag = "ground";
    MeshBuilder b;
    // The grass slab spans y -0.5 to 0, so its top is the plane that everything stands on. The rim
    // below spans -1 to -0.5 and sticks out 0.3 on each side; MapOutline repeats these figures and
    // must change with them.
    b.Tint(0).Box(Vec3(0, -0.25f, 0), Vec3(level.ground.x, 0.5f, level.ground.y), theme.grass);
    b.Tint(0).Box(Vec3(0, -0.75f, 0), Vec3(level.ground.x + 0.6f, 0.5f, level.ground.y + 0.6f), theme.edge);
    ground->AddComponent<MeshRenderer>(b.Build("ground"), Plain("ground", Color::White()));
    auto* col = ground->AddComponent<BoxCollider>();
    // The collider matches the grass slab only, so the rim is not part of the ground that physics
    // sees.
    col->size = Vec3(level.ground.x, 0.5f, level.ground.y);
    col->center = Vec3(0, -0.25f, 0);

    // Obstacles get a renderer and no collider here; what keeps troops out is the box that
    // NavInput adds for the same entry.
    for (size_t i = 0; i < level.obstacles.size(); ++i) {
        const auto& o = level.obstacles[i];
        GameObject* go = GameObject::Create("obstacle" + std::to_string(i));
        go->transform()->position(Vec3(o.position.x, 0, o.position.y));
        MeshBuilder m;
        // Water ignores the obstacle's height when drawn: a sheet from y = 0 to 0.04, whose top
        // lies just above the grass so that the two surfaces do not coincide.
        if (o.kind == "water") {
            m.Tint(0).Box(Vec3(0, 0.02f, 0), Vec3(o.size.x, 0.04f, o.size.y), Color::Hex(0x4a90c8));
        } else if (o.kind == "wall") {
            m.Tint(0).Box(Vec3(0, o.height * 0.5f, 0), Vec3(o.size.x, o.height, o.size.y), theme.rock);
        } else {
            m.Tint(0).Pyramid(Vec3(0), Vec2(o.size.x, o.size.y), o.height, theme.rock);
            // A block 90% as wide and 30% as high as the rock fills out its foot; a rock 2 wide
            // and 1 high gets one 1.8 wide and 0.3 high.
            m.Tint(0).Box(Vec3(0, o.height * 0.15f, 0), Vec3(o.size.x * 0.9f, o.height * 0.3f, o.size.y * 0.9f), theme.rock);
        }
        go->AddComponent<MeshRenderer>(m.Build("obstacle"), Plain("obstacle", Color::White()));
    }
    for (const auto& d : level.decorations) {
        GameObject* go = GameObject::Create(d.kind);
        go->transform()->position(Vec3(d.position.x, 0, d.position.y));
        go->transform()->localScale(Vec3(d.scale));
        MeshBuilder m;
        if (d.kind == "bush") {
            m.Tint(0).Sphere(Vec3(0, 0.25f, 0), 0.35f, 6, Color::Hex(0x3f8a3a));
        } else if (d.kind == "stone") {
            m.Tint(0).Sphere(Vec3(0, 0.1f, 0), 0.25f, 5, theme.rock);
        } else {
            m.Tint(0).Cylinder(Vec3(0), 0.08f, 0.4f, 5, Color::Hex(0x6b4a2b));
            m.Tint(0).Cone(Vec3(0, 0.3f, 0), 0.45f, 0.9f, 6, Color::Hex(0x2f7a3a));
            m.Tint(0).Cone(Vec3(0, 0.8f, 0), 0.32f, 0.7f, 6, Color::Hex(0x37894a));
        }
        go->AddComponent<MeshRenderer>(m.Build(d.kind), Plain(d.kind, Color::White()));
    }
}

// A level-5 castle's flag, at the models' scale: the top of the tallest building.
constexpr float kTallestModel = 5.3f;

// What the battle camera keeps in view: the ground with its rim, and the buildings from the labels
// at their feet to the tops of the tallest models.
std::vector<Vec3> MapOutline(const LevelData& level) {
    // Gives eight corners of the ground plus two points for each building. With a width of 40, hx
    // is 20.3, which takes in the rim.
    std::vector<Vec3> out;
    const float hx = level.ground.x * 0.5f + 0.3f, hz = level.ground.y * 0.5f + 0.3f;
    for (float x : {-hx, hx})
        for (float z : {-hz, hz})
            for (float y : {-1.f, 0.f}) out.push_back(Vec3(x, y, z));
    for (const auto& b : level.buildings) {
        out.push_back(Vec3(b.position.x, kTallestModel, b.position.y));
        // The label point lies 2.5 towards -z, the side on which the default camera stands.
        out.push_back(Vec3(b.position.x, 0, b.position.y - 2.5f));
    }
    return out;
}

void BuildCameraAndLight(const LevelData& level) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->position(level.camera.position);
    camObj->transform()->LookAt(level.camera.lookAt);
    auto* cam = camObj->AddComponent<Camera>();
    // Orthographic, tilted down on the map. The size is the half-height the level's framing shows at
    // the point looked at; the battle zoom takes it as the map's extent (SelfAdaption).
    cam->orthographic = true;
    // With the default camera, 34 from its target with a 40 degree field of view, this gives 34 *
    // tan(20°), about 12.4. Moving an orthographic camera back would not change the picture by
    // itself; here the distance counts through this size.
    cam->orthographicSize = glm::distance(level.camera.position, level.camera.lookAt) *
                            std::tan(glm::radians(level.camera.fov) * 0.5f);
    cam->farClipPlane = 500;
    cam->backgroundColor = Color::Hex(0x8ec5e8);
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->rotation(Euler(50, -30, 0));
    sun->AddComponent<Light>();
}

}  // namespace

void RegisterBattleContent() {
    LayerMask::SetLayerName(kRedLayer, "red");
    LayerMask::SetLayerName(kYellowLayer, "yellow");
    LayerMask::SetLayerName(kGreenLayer, "green");
    LayerMask::SetLayerName(kBlueLayer, "blue");
    LayerMask::SetLayerName(kNeutralLayer, kNeutralTeam);
    LayerMask::SetLayerName(kTroopLayer, "troop");
    LayerMask::SetLayerName(kRangeLayer, "range");
    LayerMask::SetLayerName(kGroundLayer, "ground");
    // The ground and the watchtower ranges meet buildings without meaning anything. Layers 8 and 9
    // still pair with each other: the background skirmish's soldiers fight on them.
    for (int l = 8; l <= 14; ++l) Physics::IgnoreLayerCollision(kGroundLayer, l, true);
    // Ranges ignore the building layers and each other, while their pair with the troop layer is
    // left untouched.
    for (int l = 8; l <= 12; ++l) Physics::IgnoreLayerCollision(kRangeLayer, l, true);
    Physics::IgnoreLayerCollision(kRangeLayer, kRangeLayer, true);
    Physics::IgnoreLayerCollision(kTroopLayer, kTroopLayer, true);
    // Registered while the resources hold them: after Resources::Clear() they are registered again.
    if (Resources::Has<Prefab>("Role/red/infantry-red")) return;
    // The one prefab tested above stands for all four calls: while it is present, none of them
    // runs again.
    RegisterBuildingMaterials();
    RegisterTroopPrefabs();
    RegisterBattleEffects();
    RegisterSkillContent();
}

// Each guarded object is made only while its static instance is unset, so later scenes keep the
// existing ones.
void AddSurvivors() {
    Engine::BuildScope scope;
    if (!DataManager::_dataManager) GameObject::Create("DataManager")->AddComponent<DataManager>();
    if (!AudioManager::_instance) GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    BuildAdObjects();
    if (!OfflineTimeManager::_instance) GameObject::Create("OfflineTimeManager")->AddComponent<OfflineTimeManager>();
}

// LoadLevelFile gets no reach function, so the path check is left out there and done here, once
// the level's data can supply a mesh. On failure the result is empty and the error holds one line
// for the log.
std::optional<LevelData> LoadCheckedLevel(const std::string& path, std::string& error) {
    auto level = LoadLevelFile(path, error);
    if (!level) return level;
    // Walkable paths between every two buildings, on the mesh this level would build.
    const NavBuildResult built = NavMesh::Build(NavInput(*level));
    if (!built.ok()) {
        error = path + ": ground: the navigation mesh cannot be built (" + built.message + ")";
        return std::nullopt;
    }
    // Points are named by building id so that the failed pair can be put straight into the
    // message.
    std::vector<NavPoint> points;
    for (const auto& b : level->buildings)
        points.push_back({std::to_string(b.id), Vec3(b.position.x, 0, b.position.y)});
    const NavReachability reach = NavMesh::CheckReachable(points);
    // The trial mesh goes before the result is read, so a level that passes and one with cut-off
    // buildings both leave none behind.
    NavMesh::Clear();
    if (!reach.ok) {
        error = path + ": buildings: no walkable path from building " + reach.from + " to building " + reach.to;
        return std::nullopt;
    }
    return level;
}

void BuildLevelScene(const LevelData* level) {
    RegisterBattleContent();
    AddSurvivors();
    // Stands in for a null level: a 40 by 24 forest ground with no buildings. It must live as long
    // as L, which may refer to it.
    LevelData empty;
    const LevelData& L = level ? *level : empty;
    Engine::BuildScope scope;
    GameObject::Create("Localization")->AddComponent<Localization>();
    auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    const SkillHud skillHud = BuildSkillHud(ui, GameObject::Create("SkillManager")->AddComponent<SkillManager>());
    // The HUD is built before the ClickManager, and a refused level has none, so the profit is
    // looked up at each call and reads 0 without one.
    BuildBattleHud(ui, [] { return ClickManager::_ClickManager ? ClickManager::_ClickManager->profit : 0.f; });
    BuildCameraAndLight(L);
    if (GameObject* rig = GameObject::Find("BattleCamera"))
        if (auto* framing = rig->GetComponent<SelfAdaption>()) {
            // Appended rather than assigned, so HUD entries already in the list stay.
            framing->hud.insert(framing->hud.end(), skillHud.edge.begin(), skillHud.edge.end());
            if (level) framing->mapOutline = MapOutline(L);
        }
    BuildGround(L, ThemeOf(L.theme));
    const NavBuildResult nav = NavMesh::Build(NavInput(L));
    // A failed mesh is only logged and building goes on; levels that came through LoadCheckedLevel
    // have already had the same input built once.
    if (!nav.ok()) QV_LOG_ERROR("level %d: navigation mesh not built: %s", L.number, nav.message.c_str());

    GameObject* build = GameObject::Create("build");
    build->AddComponent<LabelLayout>();
    // A refused level (its file is missing or bad) gets no registry: with no end test it is neither
    // won nor lost, and the player leaves it through the pause panel.
    if (!level) return;
    GameObject* cmObj = GameObject::Create("ClickManager");
    auto* cm = cmObj->AddComponent<ClickManager>();
    cm->build = build;
    for (Team team : kColourTeams)
        cm->SideOf(team).segment = skillHud.segments[TeamIndex(team)];
    // Without drawing the callback stays unset, so dispatches make no visual effect.
    if (Engine::Get().drawing()) cm->onDispatch = [](GameObject* source, GameObject* target) { ShowDispatch(source, target); };
    // The HUD is told the result and shows its panel.
    cm->onResult = [hud = Ref<UIManager>(ui)](BattleResult result) {
        // The Ref is resolved when the result arrives, so a result that comes after the UIManager
        // is gone is dropped instead of using a dangling pointer.
        UIManager* u = hud.get();
        if (!u) return;
        if (result == BattleResult::win) u->Win();
        else u->Lose();
    };
    // Indexed by building id, which must lie in 1..26: slot 0 gets no routes, and a larger id
    // would write past the end.
    GameObject* buildingsById[27] = {};
    for (const auto& b : L.buildings) {
        // Stays null unless BuildBuilding fills it in, so only buildings with a range volume join
        // the pagoda list.
        GameObject* range = nullptr;
        buildingsById[b.id] = BuildBuilding(b, build->transform(), &range);
        if (range) cm->pagoda.emplace_back(range);
    }
    // Routes: building a first, building b last; the troops' agents find the way between.
    auto* wp = GameObject::Create("WayPoints")->AddComponent<WayPoints>();
    // Each pair is stored once, smaller id first: buildings 2, 5 and 9 give (2,5), (2,9) and
    // (5,9). Ids missing from the level leave null slots and are skipped.
    for (int a = 1; a <= 25; ++a)
        for (int b = a + 1; b <= 26; ++b)
            if (buildingsById[a] && buildingsById[b]) wp->point(a, b) = {buildingsById[a], buildingsById[b]};
    BuildLevelScenery(L);
}

// Every outcome builds a scene: a missing or refused file still gives the player the ground and
// HUD.
void BuildLevelSceneFromFile(int n) {
    const std::string path = LevelFilePath(n);
    if (path.empty()) {
        QV_LOG_WARN("level %d: no file levels/%02d.json; the level is refused", n, n);
        BuildLevelScene(nullptr);
        return;
    }
    std::string error;
    auto level = LoadCheckedLevel(path, error);
    if (!level) {
        QV_LOG_ERROR("%s; the level is refused", error.c_str());
        BuildLevelScene(nullptr);
        return;
    }
    // The pointer refers to this function's local level, so it is valid only during the call.
    BuildLevelScene(&*level);
}

}  // namespace qv::content
