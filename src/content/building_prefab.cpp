/*
 * Assembles one battle building from its level record: a root on the ground carrying five level
 * models, a banner, a world-space label canvas, skill effects, an arrival trigger and the
 * components that run it. BuildBuilding drives the work, and the helpers before it make the
 * canvas's boxes and texts. The order of steps counts: the models come before other children, and
 * the banner is made before the canvas because the label keeps a pointer to it.
 */
#include "content/building_prefab.h"

#include <cmath>
#include <string>

#include "battle/ai_manager.h"
#include "battle/click_architecture.h"
#include "battle/float_up.h"
#include "battle/pagoda.h"
#include "battle/teams.h"
#include "content/battle_effects.h"
#include "content/building_models.h"
#include "content/building_reaction.h"
#include "content/garrison_label.h"
#include "content/team_look.h"
#include "content/troop_prefabs.h"
#include "platform/core/engine.h"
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

// The building's world-space canvas at its foot; children are found by name ("Canvas/frame/progress",
// ...). LabelLayout sizes and places it on screen.
void BuildCanvas(GameObject* root, const LevelBuilding& b, MeshRenderer* banner) {
    using L = GarrisonLabel;
    // At a scale of 0.01 the canvas's 240 by 120 units cover 2.4 by 1.2 of the root's, so sizes
    // and offsets below are in hundredths. Its z of -1.2 is on the opposite side from the banner
    // at +0.8.
    GameObject* canvasObj = GameObject::Create("Canvas", root->transform());
    canvasObj->transform()->localPosition(Vec3(0, 0, -1.2f));
    canvasObj->transform()->localScale(Vec3(0.01f));
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    Element(canvasObj, Vec2(240, 120), Vec2(0));
    auto* label = canvasObj->AddComponent<GarrisonLabel>();

    // The plate hangs below the building's foot. Only the upgrade button takes the pointer; taps on a
    // label go through to the building.
    GameObject* frame = Child("frame", canvasObj->transform(), Vec2(L::kPlateWidth, L::kPlateHeight),
                              Vec2(0, -L::kPlateHeight / 2));
    auto* plate = frame->AddComponent<Image>();
    plate->sprite = PlateSprite(b.team);
    plate->type = ImageType::Sliced;
    plate->raycastTarget = false;
    label->plate = frame->GetComponent<RectTransform>();
    label->plateImage = plate;

    GameObject* mark = GameObject::Create("emblem", frame->transform());
    auto* markBox = mark->AddComponent<RectTransform>();
    // Both anchors sit at the middle of the plate's left edge, so x counts from there: with a
    // centred pivot, half the emblem's width plus 8 leaves a gap of 8 units before it.
    markBox->SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    markBox->sizeDelta(Vec2(L::kEmblem));
    markBox->anchoredPosition(Vec2(8 + L::kEmblem / 2, 0));
    auto* emblem = mark->AddComponent<Image>();
    emblem->sprite = EmblemSprite(b.team);
    emblem->raycastTarget = false;
    label->emblem = emblem;

    // The figures fill the plate right of the emblem, over the strip.
    GameObject* progress = GameObject::Create("progress", frame->transform());
    auto* figuresBox = progress->AddComponent<RectTransform>();
    // On a stretched rect sizeDelta is added to the parent's size, so negative values act as
    // margins. With a lead of 40 and a tail of 10 the width shrinks by 50 and the box shifts 15
    // right, leaving 40 free on the left and 10 on the right. Vertically it leaves 10 below and 2
    // above.
    figuresBox->Stretch();
    figuresBox->sizeDelta(Vec2(-(L::kLead + L::kTail), -12));
    figuresBox->anchoredPosition(Vec2((L::kLead - L::kTail) / 2, 4));
    Text* figures = Label(progress, "0/10", static_cast<int>(L::kFontSize), Color::Hex(0xfffaf0));
    figures->outline = L::kOutline;
    figures->outlineColor = Color::Hex(0x141210);
    label->figures = figures;
    GameObject* strip = GameObject::Create("strip", frame->transform());
    auto* stripBox = strip->AddComponent<RectTransform>();
    // Anchored and pivoted at the bottom middle, so the strip covers 7 to 14 units above the
    // plate's lower edge, with the same side margins as the figures.
    stripBox->SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
    stripBox->pivot(Vec2(0.5f, 0));
    stripBox->sizeDelta(Vec2(L::kPlateWidth - L::kLead - L::kTail, 7));
    stripBox->anchoredPosition(Vec2((L::kLead - L::kTail) / 2, 7));
    auto* bar = strip->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->sprite = Resources::TryLoad<Sprite>("sprite/" + b.team);
    bar->raycastTarget = false;
    label->strip = stripBox;

    // The upgrade button rests on the plate's right end, beside the model, where no neighbour's plate is.
    GameObject* upgrade = Child("upgrade", canvasObj->transform(), Vec2(L::kButton),
                                Vec2((L::kPlateWidth - L::kButton) / 2, L::kButton / 2));
    upgrade->AddComponent<Image>()->color = Color::Hex(0x2f9e44);
    upgrade->AddComponent<Button>();
    Text* arrow = Label(Child("arrow", upgrade->transform(), Vec2(L::kButton), Vec2(0)), "\xE2\xAC\x86", 28, Color::White());
    arrow->outline = 2;
    arrow->outlineColor = Color::Hex(0x141210);
    upgrade->SetActive(false);
    label->upgrade = upgrade->GetComponent<RectTransform>();
    label->banner = banner;

    for (const char* name : {"attack", "attacks"}) {
        // Both marks share one spot and start hidden; showing the two together would draw them
        // over each other.
        GameObject* a = Child(name, canvasObj->transform(), Vec2(64, 64), Vec2(0, 60));
        const bool mine = std::string(name) == "attacks";
        auto* t = Label(a, mine ? "\xF0\x9F\x9B\xA1" : "\xE2\x9A\x94", 56, Color::White());  // shield / swords
        t->raycastTarget = false;
        a->SetActive(false);
    }
    GameObject* rising = Child("Text", canvasObj->transform(), Vec2(160, 50), Vec2(0, 40));
    Text* income = Label(rising, "+1", 40, Color::Hex(0xffd43b));
    income->outline = 3;
    income->outlineColor = Color::Hex(0x141210);
    rising->AddComponent<FloatUp>();
}

}  // namespace

float BuildingFootprint() {
    // Where a troop's sphere meets the volume's, measured along the ground, and a little more.
    constexpr float kMargin = 0.1f;
    // Two spheres touch when their centres are the sum of the radii apart; the height difference
    // is one leg of that triangle and the ground distance the other. With a troop radius of 0.3
    // centred 0.3 up, reach is 1.5 and rise 0.2, giving about 1.49, or 1.59 with the margin. The
    // rise must not exceed the reach, or the root is of a negative number.
    const float reach = kArrivalRadius + kTroopRadius, rise = kArrivalHeight - kTroopHeight;
    return std::sqrt(reach * reach - rise * rise) + kMargin;
}

GameObject* BuildBuilding(const LevelBuilding& b, Transform* parent, GameObject** range) {
    const int layer = TeamLayer(b.team);
    GameObject* root = GameObject::Create(std::to_string(b.id), parent);
    root->tag = b.kind;
    root->layer = layer;
    root->transform()->position(Vec3(b.position.x, 0, b.position.y));
    auto material = Resources::Load<Material>("Materials/" + b.kind + "-" + b.team);
    // These must stay the first five children, since BuildingReaction looks for the shown model at
    // child indices 0 to 4. A level outside 1 to 5 would leave every model hidden. The 1.3 scale
    // is on the models alone, so the trigger and canvas keep their own sizes.
    for (int lvl = 1; lvl <= 5; ++lvl) {
        GameObject* model = GameObject::Create("level" + std::to_string(lvl), root->transform());
        model->transform()->localScale(Vec3(1.3f));
        model->AddComponent<MeshRenderer>(BuildingMesh(b.kind, lvl), material);
        model->SetActive(lvl == b.level);
    }
    // A banner in the owner's colours with its emblem, behind the building's left shoulder.
    GameObject* flag = GameObject::Create("banner", root->transform());
    flag->transform()->localPosition(Vec3(-1.15f, 0, 0.8f));
    auto* banner = flag->AddComponent<MeshRenderer>(BannerMesh(b.team), nullptr);
    BuildCanvas(root, b, banner);
    for (const char* fx : {"L_Twist_sorsery", "LightShield", "CFX3_Vortex_Air (Blue)", "EarthShield", "Gold aura"})
        BuildBuildingEffect(fx, root->transform());

    auto* volume = root->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kArrivalRadius;
    volume->center = Vec3(0, kArrivalHeight, 0);
    auto* ca = root->AddComponent<ClickArchitecture>();
    ca->level = b.level;
    ca->num = b.garrison;
    ca->initialClip = b.initialClip;
    ca->mobileClip = b.mobileClip;
    // The test takes the layers numbered from yellow to blue inclusive, so these must stay
    // consecutive; a building on another layer gets no AIManager here.
    if (layer >= kYellowLayer && layer <= kBlueLayer) root->AddComponent<AIManager>();
    // Captures and upgrades are shown only where frames are drawn.
    if (Engine::Get().drawing()) root->AddComponent<BuildingReaction>();

    // Cleared first, so the caller does not read a stale pointer for a kind without a range.
    if (range) *range = nullptr;
    if (b.kind == "pagoda") {
        // The range is an object of its own because its layer and tag differ from the root's,
        // which already carries the arrival trigger. As a child it still moves with the building.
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
