// The game binary plus one extra scene for picture checks, kept out of the game's build list.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "e2e_scene.h"
#include "platform/input/input.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv::e2e {
namespace {

// Builds a fixed scene in code and runs it through the same option parsing and runner the game
// uses. main parses the command line, registers BuildScene under the shared scene index and name,
// then gives control to Run. Positions, sizes and the camera come from e2e_scene.h, so a test can
// work out from the same constants which pixel shows which object. Input leaves its mark as
// colour: TapSwatch swaps a building's material and the button's listener recolours its image, so
// a later screenshot shows what was hit.
std::shared_ptr<Material> Colour(unsigned hex) { return std::make_shared<Material>(Material{"check", Color::Hex(hex)}); }

// A tap near the building turns it green; a double tap turns it white.
class TapSwatch : public Component {
public:
    void Update() override {
        if (!Input::GetMouseButtonDown(0) || !Camera::main()) return;
        // The position is the middle of the building's base, so half the height (1 unit) is added
        // to measure the tap from the middle of the box.
        Vec3 s = Camera::main()->WorldToScreenPoint(transform()->position() + Vec3(0, kBuildingSize.y / 2, 0));
        if (glm::distance(Vec2(s), Input::mousePosition()) > 80) return;
        // Without a touch this stays false, so a plain mouse click paints green.
        bool twice = Input::touchCount() > 0 && Input::GetTouch(0).tapCount >= 2;
        // Needs a MeshRenderer on the same object, which Building adds before this component. Only
        // the pointer is replaced, by a new material, so the other building keeps its colour.
        GetComponent<MeshRenderer>()->material = Colour(twice ? 0xffffff : 0x20c020);
    }
};

// pos is the centre of the base: the box is raised by half its height and so stands on pos.y. The
// mesh is white and the colour sits in the material, which lets TapSwatch recolour without a new
// mesh.
GameObject* Building(const char* id, Vec3 pos, int layer, unsigned colour) {
    auto* go = GameObject::Create(id);
    go->layer = layer;
    go->transform()->position(pos);
    auto mesh = MeshBuilder().Box({0, kBuildingSize.y / 2, 0}, kBuildingSize, Color::White()).Build("box");
    go->AddComponent<MeshRenderer>(mesh, Colour(colour));
    go->AddComponent<TapSwatch>();
    return go;
}

// Both anchors sit in the parent's bottom left corner, so the position counts in pixels from that
// corner and sizeDelta is the full size.
RectTransform* Element(const char* name, Transform* parent, Vec2 centre, Vec2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->sizeDelta(size);
    rt->anchoredPosition(centre);
    return rt;
}

void BuildScene() {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    // The test sets up a camera of its own from these constants; a value typed in here instead
    // would shift the picture away from the points it samples.
    cam->transform()->position(kCameraPosition);
    cam->transform()->eulerAngles(kCameraEuler);
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = kCameraSize;
    c->backgroundColor = Color::Hex(kBackground);
    // The slanted light shades roof and front differently, and the first-frame test expects their
    // reds to differ.
    GameObject::Create("Light")->AddComponent<Light>()->transform()->eulerAngles({50, 20, 0});

    GameObject* b4 = Building("4", kBuilding4, 8, 0xd02020);
    Building("9", kBuilding9, 11, 0x2040e0);

    // Mesh and material are made once, outside the loop, because sharing both is what lets the
    // copies go out in one draw. The boxes are 0.6 wide and 1.5 apart, which leaves 0.9 of
    // background between neighbours.
    auto box = MeshBuilder().Box({0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, Color::White()).Build("copy");
    auto purple = Colour(0x9020c0);
    for (int i = 0; i < kCopies; ++i) {
        auto* go = GameObject::Create("copy");
        go->transform()->position(CopyPosition(i));
        go->AddComponent<MeshRenderer>(box, purple);
    }
    auto pole = MeshBuilder().Box({0, kPoleHeight / 2, 0}, {0.2f, kPoleHeight, 0.2f}, Color::White()).Build("pole");
    for (int i = 0; i < kPoles; ++i) {
        auto* go = GameObject::Create("pole");
        go->transform()->position(PolePosition(i));
        // The phase is set on the renderer, not on the shared material, so each pole can lean its
        // own way within the batch.
        go->AddComponent<MeshRenderer>(pole, purple)->walkPhase = kPolePhases[i];
    }

    auto* glow = GameObject::Create("glow");
    glow->transform()->position(kGlow);
    auto* bb = glow->AddComponent<Billboard>();
    bb->size = {kGlowSize, kGlowSize};
    bb->color = Color(1, 0.5f, 0, 1);
    auto* glass = GameObject::Create("glass");
    glass->transform()->position(kGlass);
    auto glassMat = std::make_shared<Material>(Material{"glass", Color(1, 1, 1, 0.5f), Color::Clear(), "lit", true});
    glass->AddComponent<MeshRenderer>(MeshBuilder().Box({0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, Color::White()).Build("glass"),
                                      glassMat);

    auto* marker = GameObject::Create("overlay");
    marker->transform()->position(kOverlay);
    // Unlit keeps the marker close to kOverlayColour, (32, 240, 144), whatever the light does.
    auto overlayMat = std::make_shared<Material>(Material{"overlay", Color::Hex(kOverlayColour), Color::Clear(), "unlit"});
    overlayMat->overlay = true;
    marker->AddComponent<MeshRenderer>(MeshBuilder().Box({0, 0, 0}, {0.5f, 0.02f, 0.5f}, Color::White()).Build("overlay"),
                                       overlayMat);

    // The label over building 4: a world-space canvas one unit above the roof.
    auto* label = GameObject::Create("label", b4->transform());
    label->transform()->localPosition({0, kBuildingSize.y + 1.2f, 0});
    // At this scale the 200 x 100 canvas measures 4 x 2 world units.
    label->transform()->localScale(Vec3(0.02f));
    label->AddComponent<RectTransform>()->sizeDelta({200, 100});
    label->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto* count = GameObject::Create("count", label->transform());
    count->AddComponent<RectTransform>()->Stretch();
    auto* text = count->AddComponent<Text>();
    text->text = "88";
    text->fontSize = 90;
    text->bold = true;

    // The test's script taps this canvas's child by the path Canvas/go, so both names must stay as
    // they are.
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto* go = Element("go", canvasGo->transform(), kButtonCentre, kButtonSize);
    auto* img = go->gameObject()->AddComponent<Image>();
    img->color = Color::Hex(0xf0d020);
    auto* button = go->gameObject()->AddComponent<Button>();
    Ref<Image> ref(img);
    // The handle is tested at click time, before the image is touched.
    button->onClick.AddListener([ref] {
        if (ref) ref->color = Color::Hex(0x20e0e0);
    });
    auto* gauge = Element("gauge", canvasGo->transform(), kGaugeCentre, {kGaugeSize, kGaugeSize});
    auto* fill = gauge->gameObject()->AddComponent<Image>();
    fill->color = Color::Hex(0xff8000);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top, clockwise: the right half for 0.5
    fill->fillAmount = 0.5f;

    auto* mask = Element("mask", canvasGo->transform(), kMaskCentre, kMaskSize);
    mask->gameObject()->AddComponent<RectMask>();
    auto* wide = Element("wide", mask->transform(), {0, 0}, {kMaskSize.x * 2, kMaskSize.y});
    // With its pivot in the corner and its position at zero, the child starts at the mask's bottom
    // left corner and spans 0 to 400, of which the mask shows 0 to 200.
    wide->pivot({0, 0});
    wide->anchoredPosition({0, 0});
    wide->gameObject()->AddComponent<Image>()->color = Color::Hex(0xff8000);

    auto sprite = std::make_shared<Sprite>();
    sprite->name = "two rows";
    sprite->width = sprite->height = 2;
    // The callback supplies the pixels in place of an image file: 2 x 2 pixels of 4 bytes, so 16
    // values, which must match the width and height above.
    sprite->rasterize = [](Sprite& s) {
        s.rgba = {255, 0, 255, 255, 255, 0, 255, 255,  // top row
                  0, 200, 0, 255, 0, 200, 0, 255};     // bottom row
    };
    auto* pic = Element("picture", canvasGo->transform(), kSpriteCentre, {200, 200});
    pic->gameObject()->AddComponent<Image>()->sprite = sprite;
}

}  // namespace
}  // namespace qv::e2e

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qv::app::Options opts;
    std::string error;
    // Bad options end the run with code 2 before any scene is registered; the message goes to
    // stderr.
    if (!qv::app::ParseOptions(args, opts, error)) {
        std::fprintf(stderr, "quorvane-check: %s\n", error.c_str());
        return 2;
    }
    // The scene must be registered before Run, since the test selects it by this name with
    // --scene.
    qv::SceneManager::SetScene(qv::e2e::kSceneIndex, qv::e2e::kSceneName, qv::e2e::BuildScene);
    return qv::app::Run(opts);
}
