/*
 * Builds the territory scene once, in dependency order: content is registered first, then the
 * UpgradeTerritory object, the camera, the ground, a model and a placeholder per kind, and last
 * the interface. The UpgradeTerritory object is the hub: models, placeholders, texts and panels
 * are stored in its fields, and the main buttons call its methods. Each model also gets a
 * CameraMovement that ties it to its own page and to the camera position that frames it. The
 * interface step comes last because it reads the models back from the hub and the tilt from the
 * camera.
 */
#include "content/territory_scene.h"

#include <string>

#include "content/menu_widgets.h"
#include "content/territory_models.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/camera_move_territory.h"
#include "shell/camera_movement.h"
#include "shell/click.h"
#include "shell/game_camera.h"
#include "shell/hud_look.h"
#include "shell/upgrade.h"
#include "shell/upgrade_territory.h"

namespace qv::content {
namespace {

using territory::Kind;
using hud::Words;

// Each text gives its Chinese, English and Arabic wording in that order.
constexpr Words kTitle{"领地", "Territory", "الإقليم"};
constexpr Words kUpgradeWords{"升级", "Upgrade", "ترقية"};
constexpr Words kHighest{"已达最高等级", "Highest level reached", "تم الوصول إلى أعلى مستوى"};
constexpr Words kLocked{"请先在建筑图鉴中解锁这座建筑", "Unlock this building in the building gallery first",
                        "افتح هذا المبنى في معرض المباني أولاً"};
// Indexed by territory::Kind, so the order must follow the enum. The same holds for kKindIcons and
// for the arrays of field addresses in BuildInterface and BuildTerritoryScene: two swapped entries
// would still compile, but would put one building's name, icon or text on another.
constexpr Words kNames[territory::kKindCount] = {{"城堡", "Castle", "القلعة"},
                                                 {"马厩", "Stable", "الإسطبل"},
                                                 {"铁匠铺", "Blacksmith", "الحداد"},
                                                 {"兵营", "Barracks", "الثكنات"},
                                                 {"瞭望塔", "Watchtower", "برج المراقبة"}};
const char* const kKindIcons[territory::kKindCount] = {"\xF0\x9F\x8F\xB0", "\xF0\x9F\x90\x8E",
                                                       "\xE2\x9A\x92\xEF\xB8\x8F", "\xE2\x9B\xBA",
                                                       "\xF0\x9F\x97\xBC"};
constexpr const char* kIconShard = "\xF0\x9F\xA7\xB1";
constexpr const char* kIconBack = "\xE2\xAC\x85\xEF\xB8\x8F";
constexpr const char* kIconPlus = "\xE2\x9E\x95";

// The overview camera: where it rests, its tilt and its size on the reference screen.
constexpr float kPitch = 35.66f;
// An orthographic size is half the height of the view, so 19 shows 38 units from top to bottom.
constexpr float kOverviewSize = 19;
// On a focused model, the model sits this share of the screen's width left of the middle (the page
// takes the right).
constexpr float kFocusShift = 0.2f;

const Color kDark = Color::Hex(0x2b2118);

// Makes a one-line label; a caller that needs line breaks turns wrap back on afterwards. Null
// words are for text that is set later, such as the price, a level or the fragment count. The
// words passed by address are namespace constants, so the pointers stay valid however long the
// label lives.
Text* TextIn(GameObject* go, const Words* words, int size, Color color, bool bold = true) {
    Text* t = hud::Label(go, words, size, color, bold);
    t->wrap = false;
    return t;
}

Camera* BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // The tilt has to be set before the position, because forward() in the next statement is read
    // from it.
    go->transform()->eulerAngles(Vec3(kPitch, 0, 0));
    // The rig rests one unit behind the point it is asked to be at.
    go->transform()->position(CameraMovement::kOverviewPosition + go->transform()->forward());
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = kOverviewSize;
    cam->farClipPlane = 500;
    cam->backgroundColor = Color::Hex(0x9fd3f0);
    go->AddComponent<GameCamera>();
    auto* rig = go->AddComponent<CameraMoveTerritory>();
    // The zoom limits follow the overview size corrected for the real screen, not the bare
    // constant. Where the correction leaves 19 as it is, the range runs from 12.35 to 20.9, so the
    // player can zoom in a good deal but only slightly further out than the overview.
    const float size = GameCamera::Corrected(kOverviewSize, Screen::width(), Screen::height());
    rig->minDistance = size * 0.65f;
    rig->maxDistance = size * 1.1f;
    rig->xMin = -14;
    rig->xMax = 14;
    rig->scaleFactor = 2;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->rotation(Euler(50, -30, 0));
    sun->AddComponent<Light>();
    return cam;
}

// Where the camera stands to show a model left of the middle at the focus size.
Vec3 FocusPosition(const Camera* cam, Kind kind) {
    // Takes only the directions from the camera, so it needs the tilt BuildCamera set. From a
    // point 4 units above the kind's spot it steps back along the view by the overview's distance
    // from the origin, then to the right, which moves the model left on the screen. With a focus
    // size of 10 and a 16:9 reference, the view is about 35.6 wide and the step is 7.1, putting
    // the model 30% of the way across.
    const Transform* t = cam->transform();
    const Vec3 look = TerritorySpot(kind) + Vec3(0, 4, 0);
    const float along = glm::length(CameraMovement::kOverviewPosition);
    const float width = 2 * CameraMovement::kFocusSize * GameCamera::width / GameCamera::height;
    return look - t->forward() * along + t->right() * (kFocusShift * width);
}

// The parts of one kind's page that BuildInterface still has to connect. The pointers are only
// passed along; the objects themselves hang under the canvas.
struct Page {
    GameObject* page;
    GameObject* holder;
    GameObject* highest;
    Text* level;
    Text* description;
    Button* back;
};

// Builds one kind's page against the right edge and leaves it hidden. Rows are placed from the top
// by their centres: the icon covers 45 to 195, the title 205 to 295, the level 305 to 385 and the
// description 395 to 465. The bottom strip starts at 575 of the page's 800, so a new row has to
// fit in between.
Page BuildPage(Transform* canvas, Kind kind, UpgradeTerritory* u) {
    const size_t i = static_cast<size_t>(kind);
    const auto& info = territory::Info(kind);
    Page p{};
    p.page = hud::Child(canvas, std::string(info.key) + "Page", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(720, 800),
                        Vec2(-70, -20));
    // The panel itself takes pointer hits, so a tap between its buttons still lands on the page.
    hud::Picture(p.page, hud::WindowSprite(), Color::White(), true)->raycastTarget = true;
    Transform* w = p.page->transform();
    hud::Picture(hud::Child(w, "icon", Vec2(0.5f, 1), Vec2(0.5f), Vec2(150), Vec2(0, -120)),
                 hud::IconSprite(kKindIcons[i], Color::Hex(0xe8a33d), 128));
    TextIn(hud::Child(w, "title", Vec2(0.5f, 1), Vec2(0.5f), Vec2(640, 90), Vec2(0, -250)), &kNames[i], 64, kDark);
    p.level = TextIn(hud::Child(w, "level", Vec2(0.5f, 1), Vec2(0.5f), Vec2(640, 80), Vec2(0, -345)), nullptr, 56,
                     Color::Hex(0xa5521b));
    p.description = TextIn(hud::Child(w, "description", Vec2(0.5f, 1), Vec2(0.5f), Vec2(660, 70), Vec2(0, -430)),
                           nullptr, 36, kDark, false);
    p.description->wrap = true;

    // The button and its price, on a dark strip.
    p.holder = hud::Child(w, "btn", Vec2(0.5f, 0), Vec2(0.5f), Vec2(600, 150), Vec2(0, 150));
    hud::Picture(p.holder, hud::PillSprite(Color::Hex(0x3a2f25), Color::Hex(0x1d1712)), Color::White(), true);
    // The listener is bound without a kind, and every page calls the same Upgrade; the button
    // carries the kind's key as its name, as the model does. On the 600 wide strip the button
    // covers 20 to 320, the price 370 to 500 and the price's icon 505 to 575, so widening one
    // means moving the others.
    Button* up = hud::TextButton(p.holder->transform(), info.key, kUpgradeWords, Vec2(0, 0.5f), Vec2(170, 0),
                                 Vec2(300, 110), hud::PillSprite(Color::Hex(0x6fcf5a), Color::Hex(0x2f9e44)));
    up->onClick.AddListener(u, &UpgradeTerritory::Upgrade);
    // The price and its icon side by side, each in a rectangle of its own, so either reading direction
    // keeps them apart.
    GameObject* cost = hud::Child(p.holder->transform(), "cost", Vec2(1, 0.5f), Vec2(0.5f), Vec2(130, 90),
                                  Vec2(-165, 0));
    Text* price = TextIn(cost, nullptr, 56, Color::White());
    // Written once, as the cost is one constant for every kind and level.
    price->text = std::to_string(territory::kUpgradeCost);
    hud::Picture(hud::Child(p.holder->transform(), "icon", Vec2(1, 0.5f), Vec2(0.5f), Vec2(70), Vec2(-60, 0)),
                 hud::EmojiSprite(kIconShard))->raycastTarget = false;

    // Centred on the same point as the upgrade strip, so the two are meant to take turns: the
    // strip starts active and this one hidden. Both are handed to the model's CameraMovement.
    p.highest = hud::Child(w, "highest", Vec2(0.5f, 0), Vec2(0.5f), Vec2(600, 120), Vec2(0, 150));
    hud::Picture(p.highest, hud::PillSprite(Color::Hex(0xf3d37a), Color::Hex(0xc99a2e)), Color::White(), true);
    TextIn(hud::Child(p.highest->transform(), "Text", Vec2(0.5f), Vec2(0.5f), Vec2(580, 100), Vec2(0)), &kHighest,
           44, kDark);
    p.highest->SetActive(false);

    GameObject* back = hud::Child(w, "back", Vec2(1, 1), Vec2(0.5f), Vec2(100), Vec2(-30, -30));
    hud::Picture(back, hud::IconSprite(kIconClose, Color::Hex(0xd9534f)));
    p.back = back->AddComponent<Button>();
    p.page->SetActive(false);
    return p;
}

void BuildInterface(UpgradeTerritory* u, Camera* cam) {
    GameObject* root = ScreenCanvas("Canvas", 0);
    Transform* c = root->transform();

    GameObject* ret = hud::Child(c, "returnBtn", Vec2(0, 1), Vec2(0, 1), Vec2(120), Vec2(30, -24));
    hud::Picture(ret, hud::IconSprite(kIconBack, Color::Hex(0x5b8def), 128));
    ret->AddComponent<Button>()->onClick.AddListener(u, &UpgradeTerritory::Return);
    u->returnBtn = ret;

    GameObject* title = hud::Child(c, "title", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(520, 100), Vec2(0, -24));
    hud::Picture(title, hud::PillSprite(Color::Hex(0x8b5a2b), Color::Hex(0x5e3b1c)), Color::White(), true)
        ->raycastTarget = false;
    TextIn(hud::Child(title->transform(), "Text", Vec2(0.5f), Vec2(0.5f), Vec2(500, 90), Vec2(0)), &kTitle, 56,
           hud::kCream);

    // The fragment counter starts hidden; the hub gets both the panel and its text, which has no
    // content yet.
    GameObject* shards = hud::Child(c, "fragments", Vec2(1, 1), Vec2(1, 1), Vec2(330, 100), Vec2(-30, -24));
    hud::Picture(shards, hud::PillSprite(Color::Hex(0x3a2f25), Color::Hex(0x1d1712)), Color::White(), true);
    hud::Picture(hud::Child(shards->transform(), "icon", Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(80), Vec2(12, 0)),
                 hud::EmojiSprite(kIconShard))->raycastTarget = false;
    u->fragmentsText = TextIn(hud::Child(shards->transform(), "fragmentsText", Vec2(0.5f), Vec2(0.5f),
                                         Vec2(150, 80), Vec2(-5, 0)), nullptr, 48, hud::kCream);
    GameObject* add = hud::Child(shards->transform(), "add", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(84), Vec2(-8, 0));
    hud::Picture(add, hud::IconSprite(kIconPlus, Color::Hex(0x6aa84f)));
    add->AddComponent<Button>()->onClick.AddListener(u, &UpgradeTerritory::Add);
    shards->SetActive(false);
    u->fragments = shards;

    // Addresses of the hub's named fields in Kind order, so the loop below can fill them by index.
    Ref<Text>* levels[territory::kKindCount] = {&u->castleText, &u->stableText, &u->blacksmithText, &u->barracksText,
                                                &u->towerText};
    Ref<Text>* lines[territory::kKindCount] = {&u->castleDescription, &u->stableDescription,
                                               &u->blacksmithDescription, &u->barracksDescription,
                                               &u->towerDescription};
    for (const auto& k : territory::Kinds()) {
        const size_t i = static_cast<size_t>(k.kind);
        Page p = BuildPage(c, k.kind, u);
        *levels[i] = p.level;
        *lines[i] = p.description;
        // Relies on BuildTerritoryScene having filled build for this kind already; the model is
        // used without a null check.
        GameObject* model = u->build[i].get();
        auto* focus = model->AddComponent<CameraMovement>();
        focus->pos = FocusPosition(cam, k.kind);
        focus->page = p.page;
        focus->highest = p.highest;
        focus->btn = p.holder;
        // Collects the indices of the other kinds in ascending order: the castle, 0, gets 1, 2, 3,
        // 4 and the blacksmith, 2, gets 0, 1, 3, 4. Four slots fit exactly five kinds, so another
        // kind needs another field and a larger array here.
        int* others[4] = {&focus->one, &focus->two, &focus->three, &focus->four};
        int n = 0;
        for (int j = 0; j < territory::kKindCount; ++j)
            if (j != static_cast<int>(i)) *others[n++] = j;
        // Closing a page goes to that model's own CameraMovement, while the arrow in the corner of
        // the screen goes to the hub's Return.
        p.back->onClick.AddListener(focus, &CameraMovement::Return);
    }

    // It rises to a local height of 100 as it fades.
    GameObject* notice = hud::Child(c, "text", Vec2(0.5f), Vec2(0.5f), Vec2(1100, 110), Vec2(0, -40));
    hud::Picture(notice, hud::PillSprite(Color::Hex(0x3a2f25), Color::Hex(0x1d1712)), Color(1, 1, 1, 0.92f), true)
        ->raycastTarget = false;
    TextIn(hud::Child(notice->transform(), "Text", Vec2(0.5f), Vec2(0.5f), Vec2(1060, 100), Vec2(0)), &kLocked, 44,
           hud::kCream);
    // Hidden at the start and handed to the hub, like the fragment counter.
    notice->SetActive(false);
    u->text = notice;
}

}  // namespace

void BuildTerritoryScene() {
    // Comes first because the models built further down use the building materials it registers.
    RegisterTerritoryContent();
    AddSceneSurvivors();
    // Lives until the function returns, so the whole scene from the hub to the interface is built
    // inside it, while the survivors above are added outside it.
    Engine::BuildScope scope;
    auto* u = GameObject::Create("UpgradeTerritory")->AddComponent<UpgradeTerritory>();
    Camera* cam = BuildCamera();
    u->_camera = cam;
    BuildTerritoryGround();
    Ref<GameObject>* models[territory::kKindCount] = {&u->castle, &u->stable, &u->blacksmith, &u->barracks,
                                                      &u->tower};
    for (const auto& k : territory::Kinds()) {
        // The slot comes from the kind itself and not from the loop's position, so the order in
        // which Kinds() lists them does not matter.
        const size_t i = static_cast<size_t>(k.kind);
        GameObject* model = BuildTerritoryModel(k.kind);
        model->AddComponent<Upgrade>();
        *models[i] = model;
        u->build[i] = model;
        // Every kind gets both a model and a placeholder. The model comes hidden and the
        // placeholder shown, so each building starts out looking locked.
        GameObject* placeholder = BuildTerritoryPlaceholder(k.kind);
        placeholder->AddComponent<Click>();
        u->unclockBuild[i] = placeholder;
    }
    BuildInterface(u, cam);
}

}  // namespace qv::content
