#include "content/selection_ring.h"

#include <cmath>

#include "battle/teams.h"
#include "content/building_models.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/paint/sprite_maker.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace qv::content {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A flat band from radius r0 to r1, facing up.
void Band(MeshBuilder& b, float r0, float r1, int segments, Color c) {
    auto at = [&](float r, int i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3(std::cos(a) * r, 0, std::sin(a) * r);
    };
    for (int i = 0; i < segments; ++i) b.Quad(at(r0, i), at(r0, i + 1), at(r1, i + 1), at(r1, i), c);
}

// Outer radius 1: the team's band between two light rims, which keep it apart from a roof or a
// ground of its own colour.
std::shared_ptr<Mesh> RingMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        const Color rim = Color::Hex(0xfffaf0);
        b.Tint(0);
        Band(b, 0.70f, 0.75f, 40, rim);
        Band(b, 0.95f, 1.0f, 40, rim);
        b.Tint(1);
        Band(b, 0.75f, 0.95f, 40, Color::White());
        return b.Build("selection-ring");
    }();
    return mesh;
}

// The selection shows whose building it is; a neutral building (never selected) would show light.
Color OwnerColour(int layer) {
    return TeamColor(ColourOfLayer(layer) ? ColourName(static_cast<Team>(layer)) : "neutral");
}

// How far the halo stands out round the plate, in the plate's own units.
constexpr float kHaloMargin = 12;

// A light rounded panel, tinted with the owner's colour where it is drawn.
std::shared_ptr<Sprite> HaloSprite() {
    static auto sprite = paint::MakePanel("selection-halo", 64, 64, 22, paint::Brush::Solid(Color::White()));
    return sprite;
}

}  // namespace

GameObject* BuildSelectionRing(const char* name, float radius) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localScale(Vec3(radius, 1, radius));
    auto material = std::make_shared<Material>();
    material->name = name;
    material->shader = "unlit";
    material->overlay = true;
    go->AddComponent<MeshRenderer>(RingMesh(), material);
    go->AddComponent<SelectionRing>();
    return go;
}

void SelectionRing::Awake() {
    scale0_ = transform()->localScale();
    if (auto* r = GetComponent<MeshRenderer>()) material_ = r->material;
}

void SelectionRing::Start() {
    Transform* building = transform()->parent();
    Transform* plate = building ? building->Find("Canvas/frame") : nullptr;
    if (!plate || !Engine::Get().drawing()) return;
    plate_ = plate->gameObject()->GetComponent<RectTransform>();
    GameObject* halo = GameObject::Create("selectionHalo", plate->parent());
    halo->AddComponent<RectTransform>();
    auto* image = halo->AddComponent<Image>();
    image->sprite = HaloSprite();
    image->type = ImageType::Sliced;
    image->raycastTarget = false;
    // Behind the plate: drawn first among the canvas's children.
    halo->transform()->SetSiblingIndex(plate->GetSiblingIndex());
    halo_ = halo;
}

void SelectionRing::OnDestroy() {
    if (GameObject* h = halo_.get()) Destroy(h);
}

void SelectionRing::Dress(int layer) {
    layer_ = layer;
    const Color c = OwnerColour(layer);
    material_->color = Color(c.r, c.g, c.b, material_->color.a);
}

void SelectionRing::Update() {
    if (!material_) return;
    // Real time: the pulse goes on while the battle is paused.
    t_ = std::fmod(t_ + Time::unscaledDeltaTime() * rate, 1.f);
    const float beat = 0.5f + 0.5f * std::sin(t_ * kTwoPi);
    const Transform* owner = transform()->parent();
    const int layer = owner ? owner->gameObject()->layer : gameObject()->layer;
    if (layer != layer_) Dress(layer);
    const float strength = 1 - dim * (1 - beat);
    material_->color.a = strength;
    transform()->localScale(scale0_ * Vec3(1 + swell * beat, 1, 1 + swell * beat));
    GameObject* halo = halo_.get();
    const RectTransform* plate = plate_.get();
    if (!halo || !plate) return;
    // The plate is laid out anew as its figures change: the halo follows it.
    auto* rt = halo->GetComponent<RectTransform>();
    const float grow = kHaloMargin * (1 + 2 * swell * beat);
    rt->sizeDelta(plate->sizeDelta() + Vec2(2 * grow));
    halo->transform()->localPosition(plate->transform()->localPosition());
    halo->GetComponent<Image>()->color = Color(material_->color.r, material_->color.g, material_->color.b, strength);
}

}  // namespace qv::content
