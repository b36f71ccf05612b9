#include "content/building_prefab.h"

#include <string>

#include "battle/ai_manager.h"
#include "battle/click_architecture.h"
#include "battle/float_up.h"
#include "battle/pagoda.h"
#include "battle/teams.h"
#include "content/battle_effects.h"
#include "content/building_models.h"
#include "content/troop_prefabs.h"
#include "platform/core/resources.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv::content {
namespace {

RectTransform* Element(GameObject* go, Vec2 size, Vec2 pos) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta(size);
    go->transform()->localPosition(Vec3(pos, 0));
    return rt;
}

GameObject* Child(const char* name, Transform* parent, Vec2 size, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    Element(go, size, pos);
    return go;
}

Text* Label(GameObject* go, const std::string& s, int fontSize, Color c) {
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->bold = true;
    t->color = c;
    t->wrap = false;
    return t;
}

// The building's world-space canvas; children are found by name ("Canvas/frame/progress", ...).
void BuildCanvas(GameObject* root, const LevelBuilding& b) {
    GameObject* canvasObj = GameObject::Create("Canvas", root->transform());
    canvasObj->transform()->localPosition(Vec3(0, 3.0f, 0));
    canvasObj->transform()->localScale(Vec3(0.01f));
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    Element(canvasObj, Vec2(240, 120), Vec2(0));

    GameObject* frame = Child("frame", canvasObj->transform(), Vec2(150, 52), Vec2(0));
    // Only the upgrade button takes the pointer; taps on a label go through to the building.
    auto* plate = frame->AddComponent<Image>();
    plate->color = Color(0.08f, 0.08f, 0.1f, 0.65f);
    plate->raycastTarget = false;
    GameObject* progress = Child("progress", frame->transform(), Vec2(150, 38), Vec2(0, 6));
    Label(progress, "0/10", 30, Color::White());
    GameObject* strip = Child("strip", frame->transform(), Vec2(140, 9), Vec2(0, -19));
    auto* bar = strip->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->sprite = Resources::TryLoad<Sprite>("sprite/" + b.team);
    bar->raycastTarget = false;

    GameObject* upgrade = Child("upgrade", canvasObj->transform(), Vec2(46, 46), Vec2(100, 0));
    upgrade->AddComponent<Image>()->color = Color::Hex(0x2f9e44);
    upgrade->AddComponent<Button>();
    Label(Child("arrow", upgrade->transform(), Vec2(46, 46), Vec2(0)), "\xE2\xAC\x86", 30, Color::White());
    upgrade->SetActive(false);

    for (const char* name : {"attack", "attacks"}) {
        GameObject* a = Child(name, canvasObj->transform(), Vec2(64, 64), Vec2(0, 70));
        const bool mine = std::string(name) == "attacks";
        auto* t = Label(a, mine ? "\xF0\x9F\x9B\xA1" : "\xE2\x9A\x94", 56, Color::White());  // shield / swords
        t->raycastTarget = false;
        a->SetActive(false);
    }
    GameObject* rising = Child("Text", canvasObj->transform(), Vec2(120, 40), Vec2(0, 40));
    Label(rising, "+1", 32, Color::Hex(0xffd43b));
    rising->AddComponent<FloatUp>();
}

}  // namespace

GameObject* BuildBuilding(const LevelBuilding& b, Transform* parent, GameObject** range) {
    const int layer = TeamLayer(b.team);
    GameObject* root = GameObject::Create(std::to_string(b.id), parent);
    root->tag = b.kind;
    root->layer = layer;
    root->transform()->position(Vec3(b.position.x, 0, b.position.y));
    auto material = Resources::Load<Material>("Materials/" + b.kind + "-" + b.team);
    for (int lvl = 1; lvl <= 5; ++lvl) {
        GameObject* model = GameObject::Create("level" + std::to_string(lvl), root->transform());
        model->transform()->localScale(Vec3(1.3f));
        model->AddComponent<MeshRenderer>(BuildingMesh(b.kind, lvl), material);
        model->SetActive(lvl == b.level);
    }
    BuildCanvas(root, b);
    for (const char* fx : {"L_Twist_sorsery", "LightShield", "CFX3_Vortex_Air (Blue)", "EarthShield", "Gold aura"})
        BuildBuildingEffect(fx, root->transform());

    auto* volume = root->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 1.2f;
    volume->center = Vec3(0, 0.5f, 0);
    auto* ca = root->AddComponent<ClickArchitecture>();
    ca->level = b.level;
    ca->num = b.garrison;
    ca->initialClip = b.initialClip;
    ca->mobileClip = b.mobileClip;
    if (layer >= kYellowLayer && layer <= kBlueLayer) root->AddComponent<AIManager>();

    if (range) *range = nullptr;
    if (b.kind == "pagoda") {
        GameObject* r = GameObject::Create("range", root->transform());
        r->tag = "pagoda";
        r->layer = kRangeLayer;
        GameObject* fire = GameObject::Create("firePos", r->transform());
        fire->transform()->localPosition(Vec3(0, 2.2f, 0));
        auto* sphere = r->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = b.range.radius;
        r->AddComponent<Pagoda>()->interval = b.range.interval;
        if (range) *range = r;
    }
    return root;
}

}  // namespace qv::content
