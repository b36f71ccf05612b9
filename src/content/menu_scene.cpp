#include "content/menu_scene.h"

#include <string>

#include "content/menu_ladder.h"
#include "content/menu_widgets.h"
#include "menu/main_manager.h"
#include "menu/pop_up.h"
#include "menu/store_counter.h"
#include "platform/core/engine.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "progress/store_keys.h"

namespace qv::content {
namespace {

const Color kInk = Color::Hex(0x4a2508);
const Color kCream = Color::Hex(0xfff1c9);

std::shared_ptr<Sprite> Dot() {
    static auto s = paint::MakeSprite("menu-tip", 40, 40, [](paint::Canvas& c) {
        paint::Disc(c, Vec2(20), 17, paint::Brush::Gradient(Color::Hex(0xff6b5a), Color::Hex(0xc0241a))
                                         .Outline(Color::White(), 4));
    });
    return s;
}

// A place of the hub that is not open yet: its button shows, greyed, and does nothing.
Button* IdleButton(const std::string& name, Transform* parent, const char* icon, Vec2 anchor, Vec2 pos) {
    Button* b = MakeButton(name, parent, PanelLook(Look::Blue), anchor, Vec2(150), pos);
    Picture("icon", b->transform(), EmojiSprite(icon, 128), Vec2(0.5f), Vec2(100));
    b->interactable = false;
    return b;
}

GameObject* Tip(Transform* button) {
    Image* tip = Picture("tip", button, Dot(), Vec2(1, 1), Vec2(40), Vec2(-14, -14));
    tip->gameObject()->SetActive(false);
    return tip->gameObject();
}

void Counter(Transform* parent, const std::string& name, const char* icon, const char* key, Vec2 pos,
             Ref<Text>* keep) {
    GameObject* box = Node(name, parent, Vec2(0, 1), Vec2(290, 86), pos);
    AddImage(box, PanelLook(Look::Night));
    Picture("icon", box->transform(), EmojiSprite(icon, 96), Vec2(0, 0.5f), Vec2(74), Vec2(46, 0));
    Text* t = Label("Text", box->transform(), "0", 46, Vec2(0.5f), Vec2(190, 80), Vec2(30, 0), kCream);
    auto* c = t->gameObject()->AddComponent<StoreCounter>();
    c->key = key;
    c->text = t;
    if (keep) *keep = t;
}

// A screen that is not open yet: a framed picture of what will be there, and a lock.
void IdleScreen(Transform* screen, const char* icon) {
    GameObject* frame = Node("frame", screen, Vec2(0.5f), Vec2(1100, 620), Vec2(0, 20));
    AddImage(frame, PanelLook(Look::Parchment));
    Picture("icon", frame->transform(), EmojiSprite(icon, 256), Vec2(0.5f), Vec2(300), Vec2(0, 40));
    Picture("lock", frame->transform(), EmojiSprite(kIconLock, 128), Vec2(0.5f), Vec2(110), Vec2(150, -120));
}

void BuildHome(Transform* home, MainManager* m) {
    Picture("castle", home, EmojiSprite(kIconCastle, 256), Vec2(0.5f), Vec2(420), Vec2(0, 110));
    GameObject* army = Node("generateSoldiers", home, Vec2(0.5f), Vec2(1100, 140), Vec2(0, 0));
    const float xs[4] = {-470, -320, 320, 470};
    for (int i = 0; i < 4; ++i)
        Picture("soldier" + std::to_string(i), army->transform(), EmojiSprite(i % 3 ? kIconHorse : kIconHelmet, 128),
                Vec2(0.5f), Vec2(120), Vec2(xs[i], i % 3 ? -10.f : 10.f));
    m->generateSoldiers = army;

    GameObject* ribbon = Node("levelText", home, Vec2(0.5f, 0), Vec2(420, 84), Vec2(0, 380));
    AddImage(ribbon, PanelLook(Look::Wood));
    m->levelTx = Label("levelTx", ribbon->transform(), "", 48, Vec2(0.5f), Vec2(400, 80), Vec2(0), kCream);
    m->levelText = ribbon;

    // The battle button; the hub finds it by its path and attaches StartGame.
    Button* battle = MakeButton("battle", home, PanelLook(Look::Gold), Vec2(0.5f, 0), Vec2(480, 170), Vec2(0, 250));
    Picture("icon", battle->transform(), EmojiSprite(kIconSwords, 128), Vec2(0.5f), Vec2(130));
    Button* set = MakeButton("set", home, PanelLook(Look::Slate), Vec2(1, 1), Vec2(120), Vec2(-90, -90));
    Picture("icon", set->transform(), EmojiSprite(kIconGear, 128), Vec2(0.5f), Vec2(84));

    const char* icons[4] = {kIconTrophy, kIconScroll, kIconCalendar, kIconChest};
    const char* names[4] = {"achievementBtn", "dailyBtn", "signBtn", "incomeBtn"};
    for (int i = 0; i < 4; ++i) {
        Button* b = IdleButton(names[i], home, icons[i], Vec2(0, 0.5f), Vec2(110, 250 - i * 175.f));
        if (i == 0) m->achievementBtnTip = Tip(b->transform());
        if (i == 1) m->dailyBtnTip = Tip(b->transform());
    }
}

void BuildBottomBar(Transform* canvas, MainManager* m) {
    GameObject* bar = Node("bottom", canvas, Vec2(0.5f, 0), Vec2(1400, 150), Vec2(0, 80));
    AddImage(bar, PanelLook(Look::Wood));
    GameObject* column = FullNode("column", bar->transform());
    m->column = column;
    const char* icons[5] = {kIconShop, kIconHelmet, kIconHome, kIconMap, kIconFlag};
    const char* names[5] = {"shop", "barracks", "home", "map", "territory"};
    void (MainManager::*handlers[5])() = {&MainManager::ShopBtn, &MainManager::BarracksBtn, &MainManager::HomeBtn,
                                         &MainManager::LevelBtn, &MainManager::TerritoryBtn};
    Ref<Image>* lights[5] = {&m->shop, &m->barracks, &m->home, &m->map, &m->territory};
    for (int i = 0; i < 5; ++i) {
        const Vec2 at(-560 + i * 280.f, 0);
        Image* light = Picture(names[i], column->transform(), PanelLook(Look::Gold), Vec2(0.5f), Vec2(240, 130), at);
        light->color = Color(1, 1, 1, i == 2 ? 1.f : 0.f);
        *lights[i] = light;
        Button* b = MakeButton(std::string(names[i]) + "Btn", bar->transform(), nullptr, Vec2(0.5f), Vec2(240, 130), at);
        b->GetComponent<Image>()->color = Color::Clear();
        Picture("icon", b->transform(), EmojiSprite(icons[i], 128), Vec2(0.5f), Vec2(96));
        b->onClick.AddListener(m, handlers[i]);
    }
}

std::shared_ptr<Sprite> Flag(const char* name, Color a, Color b, Color c) {
    return paint::MakeSprite(name, 120, 80, [a, b, c](paint::Canvas& k) {
        paint::RoundedRect(k, {2, 2, 116, 76}, 10, paint::Brush::Solid(b).Outline(Color::Hex(0x2b2b2b), 3));
        paint::Fill(k, paint::Star(Vec2(30, 30), 16), paint::Brush::Solid(a), {10, 10, 40, 40});
        paint::RoundedRect(k, {64, 50, 44, 12}, 6, paint::Brush::Solid(c));
    });
}

void BuildSettings(Transform* canvas, MainManager* m) {
    m->cnImg = Flag("lang-cn", Color::Hex(0xffde00), Color::Hex(0xde2910), Color::Hex(0xffde00));
    m->enImg = Flag("lang-en", Color::White(), Color::Hex(0x012169), Color::Hex(0xc8102e));
    m->arImg = Flag("lang-ar", Color::White(), Color::Hex(0x006c35), Color::White());

    Image* dim = FullPicture("setting", canvas, WhiteSprite(), Color(0, 0, 0, 0));
    GameObject* pop = dim->gameObject();
    dim->raycastTarget = true;
    GameObject* window = Node("set", pop->transform(), Vec2(0.5f), Vec2(760, 560));
    AddImage(window, PanelLook(Look::Parchment));
    window->transform()->localScale(Vec3(0));
    Transform* w = window->transform();
    Picture("icon", w, EmojiSprite(kIconGear, 128), Vec2(0.5f, 1), Vec2(110), Vec2(0, -80));

    Button* lang = MakeButton("languageBtn", w, PanelLook(Look::Blue), Vec2(0.5f), Vec2(300, 120), Vec2(0, 40));
    Picture("globe", lang->transform(), EmojiSprite(kIconGlobe, 96), Vec2(0, 0.5f), Vec2(80), Vec2(60, 0));
    m->language = Picture("language", lang->transform(), m->cnImg, Vec2(0.5f), Vec2(120, 80), Vec2(50, 0));
    lang->onClick.AddListener(m, &MainManager::OpenLanguageSwitch);

    GameObject* list = Node("languageDropdownList", w, Vec2(0.5f), Vec2(640, 150), Vec2(0, -130));
    auto* fade = list->AddComponent<FadeGroup>();
    fade->alpha = 0;
    fade->interactable = false;
    fade->blocksRaycasts = false;
    m->languageDropdownList = fade;
    struct Choice {
        const char* name;
        const char* label;
        std::shared_ptr<Sprite> flag;
        void (MainManager::*pick)();
        Ref<GameObject>* tick;
    };
    const Choice choices[3] = {{"cn", "中文", m->cnImg, &MainManager::Cn, &m->cnShow},
                               {"en", "English", m->enImg, &MainManager::En, &m->enShow},
                               {"ar", "العربية", m->arImg, &MainManager::Ar, &m->arShow}};
    for (int i = 0; i < 3; ++i) {
        Button* b = MakeButton(choices[i].name, list->transform(), PanelLook(Look::Night), Vec2(0.5f), Vec2(200, 140),
                               Vec2(-215 + i * 215.f, 0));
        Picture("flag", b->transform(), choices[i].flag, Vec2(0.5f), Vec2(90, 60), Vec2(0, 26));
        Label("name", b->transform(), choices[i].label, 34, Vec2(0.5f), Vec2(190, 50), Vec2(0, -38), kCream);
        GameObject* tick = Picture("tick", b->transform(), EmojiSprite(kIconTick, 96), Vec2(1, 1), Vec2(50), Vec2(-12, -12))
                               ->gameObject();
        tick->SetActive(false);
        *choices[i].tick = tick;
        b->onClick.AddListener(m, choices[i].pick);
    }
    Button* close = MakeButton("close", w, PanelLook(Look::Red), Vec2(1, 1), Vec2(96), Vec2(-20, -20));
    Picture("icon", close->transform(), EmojiSprite(kIconClose, 96), Vec2(0.5f), Vec2(56));
    close->onClick.AddListener(m, &MainManager::SetClose);

    auto* p = pop->AddComponent<PopUp>();
    p->window = window;
    p->background = dim;
    p->fadeIn = 0.15f;
    p->hiddenWhileOpen = m->levelText;
    m->set = window;
    pop->SetActive(false);
}

void BuildRewardOverlay(Transform* canvas, MainManager* m) {
    GameObject* panel = FullPicture("panel", canvas, WhiteSprite(), Color(0, 0, 0, 0.45f))->gameObject();
    Picture("diamond", panel->transform(), EmojiSprite(kIconDiamond, 256), Vec2(0.5f), Vec2(320));
    panel->transform()->localScale(Vec3(0));
    panel->SetActive(false);
    m->panel = panel;
}

}  // namespace

void BuildMenuScene() {
    AddSceneSurvivors();
    Engine::BuildScope scope;
    GameObject* root = ScreenCanvas("Main", 0);
    Transform* canvas = root->transform();
    auto* m = GameObject::Create("MainManager")->AddComponent<MainManager>();
    FullPicture("bg", canvas, Backdrop("menu-bg", Color::Hex(0x7cc6f2), Color::Hex(0x5aa84a)));

    // The strip: five screens side by side, the home screen on view.
    const float width = root->GetComponent<Canvas>()->size().x;
    const char* names[5] = {"shop", "barracks", "home", "level", "territory"};
    Ref<GameObject>* screens[5] = {&m->shopPanel, &m->barracksPanel, &m->homePanel, &m->levelPanel, &m->territoryPanel};
    for (int i = 0; i < 5; ++i) {
        GameObject* s = FullNode(names[i], canvas);
        s->GetComponent<RectTransform>()->anchoredPosition(Vec2((i - 2) * width, 0));
        *screens[i] = s;
    }
    IdleScreen(m->shopPanel->transform(), kIconShop);
    IdleScreen(m->barracksPanel->transform(), kIconHelmet);
    BuildHome(m->homePanel->transform(), m);
    BuildLevelLadder(m->levelPanel->transform());
    IdleScreen(m->territoryPanel->transform(), kIconFlag);

    GameObject* top = FullNode("top", canvas);
    GameObject* diamond = FullNode("diamond", top->transform());
    Counter(diamond->transform(), "diamonds", kIconDiamond, keys::Diamonds, Vec2(180, -60), &m->diamondText);
    m->diamond = diamond;
    Counter(top->transform(), "coins", kIconCoin, keys::Coin, Vec2(500, -60), nullptr);

    BuildBottomBar(canvas, m);
    BuildLevelInformation(canvas, m);
    BuildSettings(canvas, m);
    BuildRewardOverlay(canvas, m);
}

}  // namespace qv::content
