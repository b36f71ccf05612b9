// The barracks' galleries: the showcase models (the battle's hero figures and building models, turned
// for the showcase, drawn by a camera of their own over the detail view), the hero and building detail
// views with their buttons, the skin chooser and its previews, and the player record's gallery tables.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/hero.h"
#include "content/building_models.h"
#include "content/heroes.h"
#include "content/menu_parts.h"
#include "platform/core/layers.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "progress/data_manager.h"
#include "shell/axis_spin.h"

namespace qv::content {
namespace {

// The showcase models live on a layer of their own that only the showcase camera draws.
constexpr int kShowcaseLayer = 20;
// How far from the showcase camera the models stand. At 12 units and a view angle of 30 degrees
// the screen is about 6.4 units high (2 * 12 * tan 15°).
constexpr float kStageDepth = 12;

const hud::Words kUnlock{"解锁", "Unlock", "فتح"};
const hud::Words kDeploy{"上阵", "Deploy", "نشر"};
const hud::Words kWithdraw{"下阵", "Withdraw", "سحب"};
const hud::Words kSkins{"皮肤", "Skins", "المظاهر"};
const hud::Words kUpgrade{"去升级", "Upgrade", "ترقية"};
const hud::Words kOwned{"已解锁", "Unlocked", "مفتوح"};
const hud::Words kForest{"森林", "Forest", "غابة"};
const hud::Words kSnow{"雪地", "Snow", "ثلج"};
const hud::Words kSnowLocked{"通关第21关解锁", "Reach level 21", "بلوغ المستوى 21"};

// The models of the galleries' building kinds, by the building list's order (menu_barracks.cpp).
const char* const kModels[5] = {"castle", "barracks", "stable", "blacksmith", "pagoda"};

// Shared by the builders and the models: the detail views set the stages, BuildShowcaseCamera sets
// the camera, and ShowcaseStage reads them later. The prefab functions read the stages when they
// run, not when they are registered, so they must not run before the detail views are built.
Ref<RectTransform> gHeroStage, gBuildStage;
Ref<Camera> gShowcaseCamera;

// The layer belongs to each single object, so the whole tree is walked. A child added afterwards
// keeps its own layer and the showcase camera leaves it out.
void OnShowcaseLayer(GameObject* go) {
    go->layer = kShowcaseLayer;
    for (Transform* c : go->transform()->children()) OnShowcaseLayer(c->gameObject());
}

}  // namespace

/// Keeps a showcase model standing in its stage, the part of the detail view left for it: its feet
/// near the stage's bottom, its height most of the stage's, whatever the screen's size.
class ShowcaseStage : public Component {
public:
    Ref<RectTransform> stage;
    /// The model's own height and width (seen from any side), unscaled.
    float tall = 2, wide = 1;

    // Works out place and scale anew on each call, from the stage's current screen rectangle, so a
    // change of the screen's size needs no extra handling. It turns three points of the stage into
    // world points at one depth and measures the room between them.
    void LateUpdate() override {
        RectTransform* s = stage.get();
        Camera* cam = gShowcaseCamera.get();
        Transform* model = transform()->Find("model");
        // Without a stage, a camera or a child named "model" there is nothing to place, and the
        // model is left as it is.
        if (!s || !cam || !model) return;
        const Rect r = s->screenRect();
        // A stage without area would give a scale of zero.
        if (r.width <= 0 || r.height <= 0) return;
        // The feet go at a tenth of the stage's height and the head at nine tenths, so a
        // full-height model takes up 80 percent of it.
        const Vec3 feet = cam->ScreenToWorldPoint(Vec3(r.x + r.width * 0.5f, r.y + r.height * 0.1f, kStageDepth));
        const Vec3 head = cam->ScreenToWorldPoint(Vec3(r.x + r.width * 0.5f, r.y + r.height * 0.9f, kStageDepth));
        // This point lies 45 percent of the width from the middle; doubled below, it allows the
        // model 90 percent of the stage's width.
        const Vec3 side = cam->ScreenToWorldPoint(Vec3(r.x + r.width * 0.95f, r.y + r.height * 0.1f, kStageDepth));
        // The tighter of the two limits wins, so the model fits both ways. With room for 4 units
        // in height and 3 in width, a model 2 tall and 1 wide gets min(2, 3) = 2; one 2 tall and 3
        // wide gets min(2, 1) = 1.
        const float scale = std::min(glm::length(head - feet) / tall, 2 * glm::length(side - feet) / wide);
        // Unusable sizes can end in zero, infinity or NaN; the model then keeps its last place and
        // scale.
        if (!std::isfinite(scale) || scale <= 0) return;
        model->position(feet);
        // A local scale is enough because the root above the model is not scaled.
        model->localScale(Vec3(scale));
    }
};

namespace {

// A showcase template: a root at the origin (Instantiate puts it there) holding the model, which its
// stage keeps in place.
GameObject* Showcase(const std::string& name, GameObject* model, const Ref<RectTransform>& stage, float tall,
                     float wide) {
    GameObject* root = GameObject::Create(name);
    // ShowcaseStage finds the model by this name, whatever the builder called it.
    model->name = "model";
    model->transform()->SetParent(root->transform(), false);
    auto* keep = root->AddComponent<ShowcaseStage>();
    keep->stage = stage;
    keep->tall = tall;
    keep->wide = wide;
    // Comes after the parenting, as the walk starts at the root and has to reach the model.
    OnShowcaseLayer(root);
    return root;
}

// Registers nine heroes and fifty buildings (five kinds, two skins, five grades). Each function
// captures its index, kind, skin and grade by value, because the loop variables are gone by the
// time it runs later.
void RegisterShowcases() {
    LayerMask::SetLayerName(kShowcaseLayer, "showcase");
    for (int i = 0; i < 9; ++i)
        Resources::RegisterPrefab("shopHero/" + std::to_string(i), [i] {
            GameObject* figure = BuildHeroFigure(i);
            // Turned a little from the camera, as a portrait.
            figure->transform()->localRotation(Euler(Vec3(0, 155, 0)));
            figure->AddComponent<qv::Hero>();
            // All nine figures share one fixed size, unlike the buildings, which are measured from
            // their mesh.
            return Showcase("shopHero" + std::to_string(i), figure, gHeroStage, 1.85f, 1.1f);
        });
    for (const char* model : kModels)
        for (BuildingSkin skin : {BuildingSkin::Forest, BuildingSkin::Snow})
            for (int grade = 1; grade <= 5; ++grade) {
                // Gives paths such as "shopBuild/castle-not/1" for the forest skin and
                // "shopBuild/castle-snow-not/3" for snow. FillGalleryTables spells the same paths,
                // so both must change together.
                const std::string path = std::string("shopBuild/") + model +
                                         (skin == BuildingSkin::Snow ? "-snow-not/" : "-not/") + std::to_string(grade);
                Resources::RegisterPrefab(path, [kind = std::string(model), skin, grade] {
                    GameObject* b = GameObject::Create(kind);
                    auto mesh = BuildingMesh(kind, grade, skin);
                    auto* r = b->AddComponent<MeshRenderer>(mesh, nullptr);
                    // Named after the kind, as in "Materials/castle-red"; BuildGalleries calls
                    // RegisterBuildingMaterials before any of this.
                    r->SetMaterial("Materials/" + kind + "-red");
                    b->transform()->localRotation(Euler(Vec3(0, 30, 0)));
                    auto* spin = b->AddComponent<AxisSpin>();
                    spin->rotate_y = 18;
                    // As large as the stage allows while it turns: its width is its footprint's diagonal.
                    const Vec3 size = mesh->boundsMax - mesh->boundsMin;
                    // A footprint of 3 by 4 counts as 5 wide, the most it can show at any angle,
                    // so the scale holds still during the turn. The floor of 0.5, here and for the
                    // height, keeps ShowcaseStage from dividing by zero or by a tiny size.
                    const float wide = std::max(std::sqrt(size.x * size.x + size.z * size.z), 0.5f);
                    return Showcase(kind, b, gBuildStage, std::max(size.y, 0.5f), wide);
                });
            }
}

void BuildShowcaseCamera() {
    GameObject* go = GameObject::Create("ShowcaseCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 30;
    cam->drawOverInterface = true;
    cam->depth = 10;
    // Just the showcase layer's bit, so the camera draws the models and nothing of the scene
    // around them.
    cam->cullingMask = 1u << kShowcaseLayer;
    gShowcaseCamera = cam;
}

std::shared_ptr<Sprite> SkinPicture(const std::string& name, Color top, Color bottom) { return Backdrop(name, top, bottom); }

// Refills the player record's tables, in which an index stands for a hero or a building kind. The
// order therefore has to follow the card lists of the barracks.
void FillGalleryTables() {
    DataManager* d = DataManager::_dataManager.get();
    // With no player record there is nothing to fill.
    if (!d) return;
    // Emptied first, so filling them again replaces the entries instead of doubling them.
    d->shopHero.clear();
    d->skill.clear();
    for (int i = 0; i < 9; ++i) {
        d->shopHero.push_back(Resources::Load<Prefab>("shopHero/" + std::to_string(i)));
        d->skill.push_back(EmojiSprite(kSkillIcons[i], 192));
    }
    d->shopBuild.clear();
    d->shopSnowBuild.clear();
    d->forestSkip.clear();
    d->snowSkip.clear();
    d->unlockSnowSkip.clear();
    for (const char* model : kModels) {
        // The tables hold grade 1 of each kind; grades 2 to 5 are registered under the same path
        // with another last number.
        d->shopBuild.push_back(Resources::Load<Prefab>(std::string("shopBuild/") + model + "-not/1"));
        d->shopSnowBuild.push_back(Resources::Load<Prefab>(std::string("shopBuild/") + model + "-snow-not/1"));
        // The skin pictures do not depend on the kind: each list gets the same picture five times,
        // so it can be read with the building's index.
        d->forestSkip.push_back(SkinPicture("skin-forest", Color::Hex(0x9fd46a), Color::Hex(0x2f7d32)));
        d->snowSkip.push_back(SkinPicture("skin-snow", Color::Hex(0xf4f9ff), Color::Hex(0x9cc3e6)));
        d->unlockSnowSkip.push_back(SkinPicture("skin-snow-locked", Color::Hex(0x55606e), Color::Hex(0x2c333c)));
    }
}

// Fills the player record's gallery tables once every survivor of the scene is awake.
class GalleryTables : public Component {
public:
    void Start() override { FillGalleryTables(); }
};

// The handler and the words are passed as addresses, so the words must outlive the button; the
// constants at the top do. The text box is the button's size less 20 by 10, here 280 by 100 by
// default.
Button* Action(Transform* parent, const std::string& name, const hud::Words& words, Look look, Vec2 pos,
               void (MainManager::*handler)(), MainManager* m, Vec2 size = Vec2(300, 110)) {
    Button* b = MakeButton(name, parent, PanelLook(look), Vec2(0.5f), size, pos);
    WordsLabel(b->transform(), "Text", &words, 40, Vec2(0.5f), size - Vec2(20, 10), Vec2(0), kMenuCream);
    b->onClick.AddListener(m, handler);
    return b;
}

// `right` picks the sign on the button and nothing else; the caller has to pass the handler that
// goes the same way.
Button* Arrow(Transform* parent, const std::string& name, bool right, Vec2 pos, void (MainManager::*handler)(),
              MainManager* m) {
    Button* b = MakeButton(name, parent, PanelLook(Look::Gold), Vec2(0.5f), Vec2(96), pos);
    Label("Text", b->transform(), right ? "\xE2\x96\xB6" : "\xE2\x97\x80", 50, Vec2(0.5f), Vec2(96), Vec2(0), kMenuInk);
    b->onClick.AddListener(m, handler);
    return b;
}

// A shard bar: its group (the bar's parent), the bar's fill and the count.
void ShardBar(Transform* parent, const char* icon, Vec2 pos, Ref<Image>& fill, Ref<Text>& count) {
    // MainManager is handed the fill and the count but not the group, which it can reach as the
    // fill's parent. Another object between the two would break that.
    GameObject* group = Node("progress", parent, Vec2(0.5f), Vec2(560, 70), pos);
    AddImage(group, PanelLook(Look::Night));
    Picture("icon", group->transform(), EmojiSprite(icon, 96), Vec2(0, 0.5f), Vec2(56), Vec2(36, 0));
    Image* track = Picture("track", group->transform(), WhiteSprite(), Vec2(0.5f), Vec2(400, 34), Vec2(10, 0));
    track->preserveAspect = false;
    track->color = Color(0, 0, 0, 0.45f);
    // Lies exactly over the track, so the unfilled part lets the dark track show.
    Image* bar = Picture("bar", group->transform(), WhiteSprite(), Vec2(0.5f), Vec2(400, 34), Vec2(10, 0));
    bar->preserveAspect = false;
    bar->color = Color::Hex(0x4cc765);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Written through the references straight into the caller's MainManager fields; the amount and
    // the "0/0" are left for later code to set.
    fill = bar;
    count = Label("num", group->transform(), "0/0", 32, Vec2(0.5f), Vec2(400, 40), Vec2(10, 0), Color::White());
}

// The part of a detail view where its showcase model stands.
Ref<RectTransform> Stage(Transform* view, const std::string& name) {
    // An empty rectangle, used just for its place on the screen. In a view 1200 wide it covers x
    // from -550 to -110, which leaves the right half for texts and buttons.
    GameObject* stage = Node(name, view, Vec2(0.5f), Vec2(440, 500), Vec2(-330, 0));
    return stage->GetComponent<RectTransform>();
}

void BuildHeroDetail(Transform* view, MainManager* m) {
    // The panel takes the taps on its area, so they do not reach the cards behind it.
    AddImage(view->gameObject(), PanelLook(Look::Parchment))->raycastTarget = true;
    gHeroStage = Stage(view, "heroStage");
    Arrow(view, "left", false, Vec2(-580, 0), &MainManager::Left, m);
    Arrow(view, "right", true, Vec2(580, 0), &MainManager::Right, m);
    Button* back = MakeButton("return", view, PanelLook(Look::Red), Vec2(1, 1), Vec2(90), Vec2(-10, -10));
    Picture("icon", back->transform(), EmojiSprite(kIconClose, 96), Vec2(0.5f), Vec2(56));
    back->onClick.AddListener(m, &MainManager::HeroIntroductionReturn);
    m->skillImg = Picture("skillImg", view, EmojiSprite(kSkillIcons[0], 192), Vec2(0.5f), Vec2(110), Vec2(250, 225));
    // Made without words, so it stays blank until a hero's description is set.
    m->skillDescription =
        WordsLabel(view, "skillDescription", nullptr, 34, Vec2(0.5f), Vec2(560, 170), Vec2(250, 110), kMenuInk);
    m->skillDescription->wrap = true;
    ShardBar(view, kIconHelmet, Vec2(250, -20), m->heroShardsProgress, m->heroShardsNum);
    // Unlock, Deploy and Withdraw share one place, so showing one of them means hiding the other
    // two.
    m->heroLock = Action(view, "heroLock", kUnlock, Look::Green, Vec2(250, -170), &MainManager::HeroLock, m);
    m->up = Action(view, "up", kDeploy, Look::Gold, Vec2(250, -170), &MainManager::HeroUp, m);
    m->down = Action(view, "down", kWithdraw, Look::Blue, Vec2(250, -170), &MainManager::HeroDown, m);
}

void BuildBuildingDetail(Transform* view, Transform* canvas, MainManager* m) {
    AddImage(view->gameObject(), PanelLook(Look::Parchment))->raycastTarget = true;
    // What belongs to the details hangs under buildPanel, while the stage and the return button
    // hang under the view itself. Hiding buildPanel for the skin chooser thus leaves the model and
    // the way back in place.
    GameObject* build = FullNode("buildPanel", view);
    m->buildPanel = build;
    Transform* panel = build->transform();
    gBuildStage = Stage(view, "buildStage");
    Arrow(panel, "left", false, Vec2(-580, 0), &MainManager::BuildLeft, m);
    // Stands just past the stage's right edge at -110, not at the view's edge as in the hero view,
    // so both arrows flank the model.
    Arrow(panel, "right", true, Vec2(-80, 0), &MainManager::BuildRight, m);
    Button* back = MakeButton("return", view, PanelLook(Look::Red), Vec2(1, 1), Vec2(90), Vec2(-10, -10));
    Picture("icon", back->transform(), EmojiSprite(kIconClose, 96), Vec2(0.5f), Vec2(56));
    back->onClick.AddListener(m, &MainManager::BuildIntroductionReturn);
    m->buildsName = WordsLabel(panel, "buildsName", nullptr, 52, Vec2(0.5f), Vec2(560, 80), Vec2(250, 190), kMenuInk);
    // One marker per grade under the model; the grade shown is lit.
    GameObject* grades = Node("grades", panel, Vec2(0.5f), Vec2(300, 40), Vec2(-330, -235));
    // Emptied first so that btn[0] is the marker of grade 1.
    m->btn.clear();
    for (int g = 0; g < 5; ++g) {
        Image* off = Picture("grade" + std::to_string(g + 1), grades->transform(), DiscSprite(), Vec2(0.5f), Vec2(28),
                             Vec2(-100 + g * 50.f, 0));
        off->color = Color(0, 0, 0, 0.3f);
        Image* on = Picture("on", off->transform(), DiscSprite(), Vec2(0.5f), Vec2(28));
        on->color = Color::Hex(0xffc93c);
        on->gameObject()->SetActive(g == 0);
        // Only the lit disc is stored. Switching it on or off leaves the dim disc under it, so
        // five markers are seen at all times.
        m->btn.push_back(on->gameObject());
    }
    ShardBar(panel, kIconCastle, Vec2(250, 90), m->buildShardsProgress, m->buildShardsNum);
    // The price and the "Unlocked" text share one place, and so do the unlock and upgrade buttons
    // below: one pair for a locked building, one for an owned one. The fields hold the text's
    // object, so the whole label can be switched.
    m->buildLockText = Label("buildLockText", panel, "80", 34, Vec2(0.5f), Vec2(300, 50), Vec2(250, -10), kMenuInk)
                           ->gameObject();
    m->buildLock = Action(panel, "buildLock", kUnlock, Look::Green, Vec2(250, -90), &MainManager::BuildLock, m);
    m->buildGoText =
        WordsLabel(panel, "buildGoText", &kOwned, 34, Vec2(0.5f), Vec2(300, 50), Vec2(250, -10), kMenuInk)->gameObject();
    // Upgrading does not happen in this view; the button calls MainManager::Territory.
    m->buildGo = Action(panel, "buildGo", kUpgrade, Look::Gold, Vec2(250, -90), &MainManager::Territory, m);
    Action(panel, "skip", kSkins, Look::Blue, Vec2(250, -210), &MainManager::Skip, m, Vec2(260, 90));

    // The skin chooser: the two skins side by side, each with a preview button.
    GameObject* skins = FullNode("skipPanel", view);
    m->skipPanel = skins;
    // The chooser starts hidden, with the details showing.
    skins->SetActive(false);
    const hud::Words* names[2] = {&kForest, &kSnow};
    Ref<Image>* pictures[2] = {&m->forestImg, &m->snowImg};
    void (MainManager::*previews[2])() = {&MainManager::PreviewForest, &MainManager::PreviewSnow};
    const char* icons[2] = {"\xF0\x9F\x8C\xB2", "\xE2\x9D\x84\xEF\xB8\x8F"};
    // The index doubles as a flag: 0 is forest at x 110, 1 is snow at x 420. Each preview button
    // sits 200 below the middle of its picture.
    for (int i = 0; i < 2; ++i) {
        Button* pick = MakeButton(i ? "snow" : "forest", skins->transform(),
                                  i ? SkinPicture("skin-snow", Color::Hex(0xf4f9ff), Color::Hex(0x9cc3e6))
                                    : SkinPicture("skin-forest", Color::Hex(0x9fd46a), Color::Hex(0x2f7d32)),
                                  Vec2(0.5f), Vec2(280, 300), Vec2(i ? 420.f : 110.f, 50));
        // Both skins are bound to the same handler, so the binding alone does not tell it which
        // one was tapped. The preview buttons have a handler each.
        pick->onClick.AddListener(m, &MainManager::SelectSkip);
        *pictures[i] = pick->GetComponent<Image>();
        Picture("icon", pick->transform(), EmojiSprite(icons[i], 192), Vec2(0.5f), Vec2(130), Vec2(0, 30));
        WordsLabel(pick->transform(), "Text", names[i], 40, Vec2(0.5f, 0), Vec2(260, 60), Vec2(0, 40), kMenuInk);
        Button* look = MakeButton("preview", skins->transform(), PanelLook(Look::Night), Vec2(0.5f), Vec2(84),
                                  Vec2(i ? 420.f : 110.f, -150));
        Picture("icon", look->transform(), EmojiSprite("\xF0\x9F\x94\x8D", 96), Vec2(0.5f), Vec2(52));
        look->onClick.AddListener(m, previews[i]);
    }
    // Until level 21 a lock lies over the snow skin and takes its taps.
    Image* lock = FullPicture("unlock", m->snowImg->transform(), WhiteSprite(), Color(0, 0, 0, 0.6f));
    lock->raycastTarget = true;
    Picture("icon", lock->transform(), EmojiSprite(kIconLock, 128), Vec2(0.5f), Vec2(100), Vec2(0, 40));
    WordsLabel(lock->transform(), "Text", &kSnowLocked, 30, Vec2(0.5f, 0), Vec2(260, 90), Vec2(0, 60), Color::White())
        ->wrap = true;
    m->unlockSnowImg = lock;
    Button* back2 = MakeButton("skipReturn", skins->transform(), PanelLook(Look::Red), Vec2(0.5f), Vec2(200, 84),
                               Vec2(265, -225));
    Picture("icon", back2->transform(), EmojiSprite("\xE2\x86\xA9\xEF\xB8\x8F", 96), Vec2(0.5f), Vec2(56));
    back2->onClick.AddListener(m, &MainManager::SkipReturn);

    // The previews close with a tap on their window.
    void (MainManager::*closes[2])() = {&MainManager::PreviewForestClose, &MainManager::PreviewSnowClose};
    // BuildBarracks makes these windows; one that is missing is passed over and gets no close
    // button.
    const Ref<GameObject>* previewWindows[2] = {&m->previewForest, &m->previewSnow};
    for (int i = 0; i < 2; ++i)
        if (GameObject* w = previewWindows[i]->get()) {
            Button* close = MakeButton("close", w->transform(), PanelLook(Look::Red), Vec2(1, 1), Vec2(80), Vec2(-10, -10));
            Picture("icon", close->transform(), EmojiSprite(kIconClose, 96), Vec2(0.5f), Vec2(50));
            close->onClick.AddListener(m, closes[i]);
        }
    (void)canvas;
}

}  // namespace

// The order matters: materials and prefabs are registered and the camera exists before the views
// that use them. The galleries' tables are filled later, from the Start of the component added
// here, when the stages are set.
void BuildGalleries(Transform* canvas, MainManager* m) {
    RegisterBuildingMaterials();
    RegisterShowcases();
    BuildShowcaseCamera();
    canvas->gameObject()->AddComponent<GalleryTables>();
    if (GameObject* v = m->heroIntroduction.get()) BuildHeroDetail(v->transform(), m);
    if (GameObject* v = m->buildIntroduction.get()) BuildBuildingDetail(v->transform(), canvas, m);
    // The list entries open their detail views.
    for (const Ref<ScrollRect>* list : {&m->heroSr, &m->buildSr}) {
        // Covers both a list that was never built and one without content.
        RectTransform* content = *list && (*list)->content ? (*list)->content.get() : nullptr;
        if (!content) continue;
        // Tells the lists apart by the address of the field, not by what it holds, which decides
        // the handler for all cards of the list.
        const bool heroes = list == &m->heroSr;
        for (Transform* entry : content->transform()->children())
            if (Button* b = entry->gameObject()->GetComponent<Button>())
                b->onClick.AddListener(m, heroes ? &MainManager::HeroIntroduction : &MainManager::BuildIntroduction);
    }
}

}  // namespace qv::content
