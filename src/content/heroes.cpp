/*
 * Builds low-poly hero figures from simple solids, one row of a look table per skill, and swings
 * their weapon arm. RegisterHeroFigures stores a factory under each prefab name; the factory
 * builds the figure and then stands it before the main camera. From then on HeroStrike drives it,
 * reading the Animator on the same object and turning the child named "arm", so that name must
 * match between the builder and the strike.
 */
#include "content/heroes.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "battle/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/resources.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace qv::content {
namespace {

const Color kSkin = Color::Hex(0xf1c7a1);
const Color kDark = Color::Hex(0x3b3b44);
const Color kGold = Color::Hex(0xf2c14e);
const Color kWood = Color::Hex(0x7a4a22);
const Color kSteel = Color::Hex(0xb8c0c8);

// One look per skill: robe colour, trim and the prop held in the striking hand.
struct Look {
    Color robe, trim;
    enum Prop { Staff, Hammer, Spear, Shield, Hourglass, Crystal, Sword, Horn, Dagger } prop;
    Color glow;
};
// The row number is the skill index, so the order matters. The count of 9 is repeated in
// BuildHeroFigure's range check and in the registration loop.
const Look kLooks[9] = {
    {Color::Hex(0x2f80ed), Color::Hex(0x9bd1ff), Look::Staff, Color::Hex(0x56ccf2)},      // Accelerate
    {Color::Hex(0xc0392b), Color::Hex(0xf39c12), Look::Hammer, Color::Hex(0xff7b22)},     // Meteorite
    {Color::Hex(0x2d3a8c), Color::Hex(0x74b9ff), Look::Spear, Color::Hex(0x8fd3ff)},      // Lightning
    {Color::Hex(0x8e6b3a), Color::Hex(0xe0c068), Look::Shield, Color::Hex(0xf5d76e)},     // Shield
    {Color::Hex(0x6c5ce7), Color::Hex(0xf6e58d), Look::Hourglass, Color::Hex(0xf9ca24)},  // SlowDown
    {Color::Hex(0x74b9d6), Color::Hex(0xffffff), Look::Crystal, Color::Hex(0xc7ecff)},    // Frozen
    {Color::Hex(0x8e44ad), Color::Hex(0xd6a2e8), Look::Sword, Color::Hex(0xd980fa)},      // Invincible
    {Color::Hex(0x27ae60), Color::Hex(0xf1c40f), Look::Horn, Color::Hex(0xf7dc6f)},       // DoubleTheCommotion
    {Color::Hex(0x2d3436), Color::Hex(0x81ecec), Look::Dagger, Color::Hex(0x81ecec)},     // Invisible
};

std::shared_ptr<Material> Lit(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

std::shared_ptr<Mesh> BodyMesh(const Look& l) {
    MeshBuilder b;
    b.Tint(0);
    b.Frustum(Vec3(0), 0.42f, 0.26f, 0.9f, 8, l.robe);             // robe
    b.Frustum(Vec3(0, 0.9f, 0), 0.27f, 0.22f, 0.35f, 8, l.robe);    // chest
    b.Cylinder(Vec3(0, 0.55f, 0), 0.3f, 0.08f, 8, l.trim);          // belt
    b.Box(Vec3(-0.3f, 1.05f, 0), Vec3(0.16f, 0.12f, 0.22f), l.trim);  // shoulders
    b.Box(Vec3(0.3f, 1.05f, 0), Vec3(0.16f, 0.12f, 0.22f), l.trim);
    // The body carries just this arm. The right one is a separate mesh on its own object, so that
    // it can turn without the body.
    b.Box(Vec3(-0.34f, 0.8f, 0), Vec3(0.1f, 0.42f, 0.12f), l.robe);   // left arm
    b.Sphere(Vec3(0, 1.42f, 0), 0.2f, 8, kSkin);                    // head
    b.Box(Vec3(-0.07f, 1.45f, -0.18f), Vec3(0.04f, 0.04f, 0.02f), kDark);  // eyes
    b.Box(Vec3(0.07f, 1.45f, -0.18f), Vec3(0.04f, 0.04f, 0.02f), kDark);
    // Three looks share the helmet, Dagger has the hood and the other five take the hat through
    // the default case.
    switch (l.prop) {
        case Look::Hammer: case Look::Sword: case Look::Shield:
            b.Frustum(Vec3(0, 1.52f, 0), 0.22f, 0.16f, 0.16f, 8, kSteel);  // helmet
            b.Cone(Vec3(0, 1.68f, 0), 0.05f, 0.18f, 4, l.trim);
            break;
        case Look::Dagger:
            b.Cone(Vec3(0, 1.38f, 0), 0.26f, 0.5f, 8, l.robe);  // hood
            break;
        default:
            b.Cone(Vec3(0, 1.55f, 0), 0.3f, 0.6f, 8, l.robe);  // pointed hat
            b.Cylinder(Vec3(0, 1.55f, 0), 0.31f, 0.04f, 8, l.trim);
            break;
    }
    // The shield belongs to the body mesh, beside the left arm, so it stays still during a strike.
    // The striking hand of this look holds a sword instead.
    if (l.prop == Look::Shield) b.Box(Vec3(-0.46f, 0.75f, -0.05f), Vec3(0.06f, 0.55f, 0.45f), l.trim);
    return b.Build("hero-body");
}

// The arm hangs from the shoulder (its origin); the prop sits in the hand, 0.5 below.
std::shared_ptr<Mesh> ArmMesh(const Look& l) {
    MeshBuilder b;
    b.Tint(0);
    b.Box(Vec3(0, -0.22f, 0), Vec3(0.1f, 0.44f, 0.12f), l.robe);
    b.Sphere(Vec3(0, -0.48f, 0), 0.07f, 6, kSkin);
    // Props are placed from this point in the arm's own space, so they turn with the arm about the
    // shoulder.
    const Vec3 hand(0, -0.48f, -0.02f);
    // There is no default case: a prop added to the enum without a case here leaves the hand
    // empty.
    switch (l.prop) {
        case Look::Staff:
            b.Cylinder(hand - Vec3(0, 0.35f, 0), 0.025f, 1.1f, 5, kWood);
            b.Sphere(hand + Vec3(0, 0.8f, 0), 0.09f, 6, l.glow);
            break;
        case Look::Hammer:
            b.Cylinder(hand - Vec3(0, 0.1f, 0), 0.03f, 0.75f, 5, kWood);
            b.Box(hand + Vec3(0, 0.7f, 0), Vec3(0.3f, 0.18f, 0.18f), kSteel);
            break;
        case Look::Spear:
            b.Cylinder(hand - Vec3(0, 0.4f, 0), 0.02f, 1.3f, 5, kWood);
            b.Cone(hand + Vec3(0, 0.9f, 0), 0.05f, 0.2f, 4, l.glow);
            break;
        case Look::Shield:
        case Look::Sword:
            b.Box(hand + Vec3(0, 0.42f, 0), Vec3(0.06f, 0.7f, 0.02f), kSteel);
            b.Box(hand + Vec3(0, 0.06f, 0), Vec3(0.22f, 0.04f, 0.05f), kGold);
            break;
        case Look::Hourglass:
            b.Cone(hand + Vec3(0, 0.05f, 0), 0.1f, 0.14f, 6, l.glow);
            // A frustum with a lower radius of zero is a cone on its tip. It starts at 0.19, where
            // the lower cone ends (0.05 + 0.14), so the two meet at the waist of the glass.
            b.Frustum(hand + Vec3(0, 0.19f, 0), 0.0f, 0.1f, 0.14f, 6, l.glow);
            b.Cylinder(hand + Vec3(0, 0.33f, 0), 0.11f, 0.02f, 6, kWood);
            break;
        case Look::Crystal:
            b.Cylinder(hand - Vec3(0, 0.3f, 0), 0.02f, 0.9f, 5, kSteel);
            b.Cone(hand + Vec3(0, 0.6f, 0), 0.1f, 0.3f, 4, l.glow);
            // The inverted lower half rises from 0.45 to 0.6 and widens to 0.1, matching the base
            // of the cone above it.
            b.Frustum(hand + Vec3(0, 0.45f, 0), 0.0f, 0.1f, 0.15f, 4, l.glow);
            break;
        case Look::Horn:
            b.Frustum(hand, 0.03f, 0.1f, 0.4f, 6, l.trim);
            break;
        case Look::Dagger:
            b.Cone(hand + Vec3(0, 0.04f, 0), 0.04f, 0.32f, 4, kSteel);
            break;
    }
    return b.Build("hero-arm");
}

// Where the figure stands: in the margin left of the field, just above the skill bar, about a third of
// the screen tall, turned to the camera like a portrait so it reads the same under any level's camera.
void PlaceBeforeCamera(GameObject* figure) {
    const Camera* cam = Camera::main();
    // Without a main camera the figure keeps the position and scale it was built with.
    if (!cam) return;
    constexpr float kDepth = 14, kTall = 1.85f;  // the figure's height from its feet to its hat, unscaled
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vec3 at = cam->ScreenToWorldPoint(Vec3(w * 0.1f, h * 0.2f, kDepth));
    // Both points lie at the same depth, so the distance between them is 30% of the screen's
    // height in world units there. Dividing it by kTall gives the scale.
    const Vec3 head = cam->ScreenToWorldPoint(Vec3(w * 0.1f, h * 0.5f, kDepth));
    Transform* t = figure->transform();
    t->position(at);
    const Vec3 toCamera = cam->transform()->position() - at;
    // The target is the camera's position mirrored through the figure, which turns +z away from
    // the camera and so the front towards it.
    t->LookAt(at - toCamera, cam->transform()->up());  // the model's front is -z
    t->Rotate(Vec3(0, -25, 0));
    const float scale = glm::length(head - at) / kTall;
    // A distance of zero or one that is not finite, as from a degenerate view, would make the
    // figure vanish or break its transform, so a fixed scale stands in.
    t->localScale(Vec3(std::isfinite(scale) && scale > 0 ? scale : 1.5f));
}

}  // namespace

void HeroStrike::Update() {
    Animator* a = GetComponent<Animator>();
    Transform* arm = transform()->Find("arm");
    if (!a || !arm) return;
    const bool held = a->GetBool("isAttack");
    // The trigger is consumed only when no strike is running and the flag is not held, because of
    // the short-circuit. One fired in the middle of a strike is not taken by that strike.
    if (!striking && (held || a->ConsumeTrigger("attack"))) {
        striking = true;
        phase = 0;
    }
    if (!striking) return;
    // Phase is the part of one strike already done; at a rate of 1.6 a strike lasts 0.625 seconds.
    phase += Time::deltaTime() * rate;
    if (phase >= 1) {
        if (held) {
            // Keeping the overshoot holds the rhythm steady across frames: 1.05 goes on at 0.05
            // rather than at 0.
            phase -= 1;
        } else {
            // A flag released in the middle of a swing also ends here, after the swing is
            // finished. Phase 0 makes the rotation below return the arm to rest in this same
            // frame.
            striking = false;
            phase = 0;
            if (Hero* h = GetComponent<Hero>()) h->Close();
        }
    }
    // Raise the arm over the head, then bring it down hard.
    const float s = phase < 0.6f ? phase / 0.6f : 1 - (phase - 0.6f) / 0.4f;
    // The smoothstep eases both ends of the movement: s = 0.25 gives about -23 degrees, 0.5 gives
    // -75 and 1 the full -150.
    arm->localRotation(Euler(-150.f * s * s * (3 - 2 * s), 0, 0));
}

GameObject* BuildHeroFigure(int index) {
    // An index out of range borrows the look of row 0, while the object's name still shows the
    // index that was asked for.
    const Look& l = kLooks[index < 0 || index > 8 ? 0 : index];
    GameObject* root = GameObject::Create("hero" + std::to_string(index));
    // One material serves all the figures, so changing it on one figure changes the others too.
    static std::shared_ptr<Material> plain = Lit("hero");
    GameObject* body = GameObject::Create("body", root->transform());
    body->AddComponent<MeshRenderer>(BodyMesh(l), plain);
    GameObject* arm = GameObject::Create("arm", root->transform());
    // This is the shoulder. The arm mesh hangs from its own origin, so rotating the child swings
    // it from here.
    arm->transform()->localPosition(Vec3(0.36f, 1.08f, 0));
    arm->AddComponent<MeshRenderer>(ArmMesh(l), plain);
    root->AddComponent<Animator>();
    root->AddComponent<HeroStrike>();
    return root;
}

void RegisterHeroFigures() {
    for (int i = 0; i < 9; ++i)
        Resources::RegisterPrefab("gameHero/" + std::to_string(i), [i] {
            // The figure is placed once, from the camera and screen size of that moment; nothing
            // here moves it when the view changes later.
            GameObject* figure = BuildHeroFigure(i);
            PlaceBeforeCamera(figure);
            return figure;
        });
}

}  // namespace qv::content
