#include "content/menu_scene.h"

#include <string>

#include "content/menu_ladder.h"
#include "content/menu_parts.h"
#include "content/menu_progress.h"
#include "menu/coin_animation.h"
#include "menu/store_counter.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "progress/store_keys.h"

namespace qv::content {
namespace {

// A currency counter; with a key it shows what the store holds on every frame, without one the
// operations that change the currency write it (the diamonds wait for their reward panel to close).
Text* Counter(Transform* parent, const std::string& name, const char* icon, const char* key, Vec2 anchor, Vec2 pos,
              GameObject** iconOut) {
    GameObject* box = Node(name, parent, anchor, Vec2(290, 86), pos);
    AddImage(box, PanelLook(Look::Night));
    GameObject* pic = Picture("icon", box->transform(), EmojiSprite(icon, 96), Vec2(0, 0.5f), Vec2(74), Vec2(46, 0))
                          ->gameObject();
    if (iconOut) *iconOut = pic;
    Text* t = Label("Text", box->transform(), "0", 46, Vec2(0.5f), Vec2(190, 80), Vec2(30, 0), kMenuCream);
    if (key) {
        auto* c = t->gameObject()->AddComponent<StoreCounter>();
        c->key = key;
        c->text = t;
    }
    return t;
}

void BuildTop(Transform* canvas, MainManager* m) {
    GameObject* top = FullNode("top", canvas);
    GameObject* diamond = FullNode("diamond", top->transform());
    GameObject* icon = nullptr;
    m->diamondText = Counter(diamond->transform(), "diamonds", kIconDiamond, nullptr, Vec2(0, 1), Vec2(180, -60), &icon);
    m->disImg = icon;
    Button* more = MakeButton("add", diamond->transform()->Find("diamonds")->gameObject()->transform(), PanelLook(Look::Green),
                              Vec2(1, 0.5f), Vec2(64), Vec2(10, 0));
    Label("Text", more->transform(), "+", 54, Vec2(0.5f), Vec2(64), Vec2(0, 2), Color::White());
    more->onClick.AddListener(m, &MainManager::Add);
    m->diamond = diamond;
    // The coins are a lifetime total; tapping them scatters a handful towards the counter's corner.
    Text* coins = Counter(top->transform(), "coins", kIconCoin, keys::Coin, Vec2(1, 1), Vec2(-340, -60), nullptr);
    GameObject* box = coins->transform()->parent()->gameObject();
    box->GetComponent<Image>()->raycastTarget = true;
    auto* tap = box->AddComponent<Button>();
    auto* flight = GameObject::Create("CoinAnimation", canvas);
    flight->AddComponent<RectTransform>()->Stretch();
    auto* coinsFly = flight->AddComponent<CoinAnimation>();
    coinsFly->mCoinPrefab.push_back(Resources::Load<Prefab>("menu/coin"));
    coinsFly->mMoveSpeed = 1200;
    coinsFly->startRangeOffect = 40;
    // Slow to leave, quick to land.
    coinsFly->mMoveSpeedCurve = [](float p) { return 0.4f + 1.6f * p; };
    tap->onClick.AddListener(coinsFly, &CoinAnimation::BtnPlay);
}

void RegisterMenuPrefabs() {
    Resources::RegisterPrefab("menu/coin", [] {
        GameObject* coin = GameObject::Create("coin");
        auto* r = coin->AddComponent<RectTransform>();
        r->sizeDelta(Vec2(64));
        AddImage(coin, EmojiSprite(kIconCoin, 96), Color::White(), false);
        return coin;
    });
}

}  // namespace

void BuildMenuScene() {
    RegisterMenuPrefabs();
    AddSceneSurvivors();
    Engine::BuildScope scope;
    GameObject* root = ScreenCanvas("Canvas", 0);
    Transform* canvas = root->transform();
    auto* m = GameObject::Create("MainManager")->AddComponent<MainManager>();
    FullPicture("bg", canvas, Backdrop("menu-bg", Color::Hex(0x7cc6f2), Color::Hex(0xd8f0ff)));
    BuildScenery(canvas);

    // The strip: five screens side by side, the home screen on view. Each is exactly one canvas wide
    // and clips what it holds, so no screen ever shows at its neighbour's edge.
    const float width = root->GetComponent<Canvas>()->size().x;
    const char* names[5] = {"shop", "barracks", "home", "level", "territory"};
    Ref<GameObject>* screens[5] = {&m->shopPanel, &m->barracksPanel, &m->homePanel, &m->levelPanel, &m->territoryPanel};
    for (int i = 0; i < 5; ++i) {
        GameObject* s = FullNode(names[i], canvas);
        s->GetComponent<RectTransform>()->anchoredPosition(Vec2((i - 2) * width, 0));
        s->AddComponent<RectMask>();
        *screens[i] = s;
    }
    BuildShop(m->shopPanel->transform(), canvas, m);
    BuildBarracks(m->barracksPanel->transform(), canvas, m);
    BuildGalleries(canvas, m);
    BuildHome(m->homePanel->transform(), m);
    BuildLevelLadder(m->levelPanel->transform());
    BuildTerritory(m->territoryPanel->transform(), m);

    BuildTop(canvas, m);
    BuildBottomBar(canvas, m);
    BuildLevelInformation(canvas, m);
    BuildAchievementPopUp(canvas, m);
    BuildDailyPopUp(canvas, m);
    BuildSignPopUp(canvas, m);
    BuildIncomePopUp(canvas, m);
    BuildSettingsPopUp(canvas, m);
    BuildGetMorePopUp(canvas, m);
    BuildRewardPanels(canvas, m);
    BuildMenuProgress(m);
    // The draws' results and the notices sit above the screens, below the pop-ups' dimmers.
    for (const Ref<GameObject>* o : {&m->heroDraw, &m->architectureDraw, &m->heroDrawTen, &m->architectureDrawTen,
                                     &m->previewForest, &m->previewSnow, &m->heroText, &m->text})
        if (GameObject* g = o->get()) g->transform()->SetSiblingIndex(m->column->transform()->parent()->GetSiblingIndex());
    if (GameObject* coins = GameObject::Find("CoinAnimation")) coins->transform()->SetAsLastSibling();
}

}  // namespace qv::content
