// The shop screen: the hero and building draws, their result windows, and the get-more-diamonds
// pop-up. The draws' prices, cards and slots drop into the places made here.
#include <string>

#include "content/menu_parts.h"
#include "shell/ad_buttons.h"

namespace qv::content {
namespace {

const hud::Words kHeroDraw{"英雄招募", "Hero Draw", "سحب الأبطال"};
const hud::Words kBuildDraw{"建筑招募", "Building Draw", "سحب المباني"};
const hud::Words kOnce{"抽一次", "Draw 1", "سحب 1"};
const hud::Words kTen{"抽十次", "Draw 10", "سحب 10"};
const hud::Words kGetMore{"获取钻石", "More Diamonds", "المزيد من الماس"};
const hud::Words kCollect{"收下", "Collect", "استلام"};
// The 75 is part of the text in all three languages. It does not follow the amount that
// AddDiamonds grants, so a change there has to be repeated here.
const hud::Words kWatch{"看广告得 75", "Watch for 75", "شاهد واحصل على 75"};
const hud::Words kNotReady{"广告未就绪", "No ad ready", "لا يوجد إعلان"};
// Slots and cards both count to this, and the deal pairs them. The layout in TenCards is fixed at
// two rows of five, so a larger number would put the extra slots on top of the second row.
constexpr int kTenCards = 10;

// One draw stand: a card with a picture and two draw buttons, each with a price label.
void Stand(Transform* shop, const std::string& name, const hud::Words& title, const char* icon, float x,
           Ref<Button>& once, Ref<Text>& oncePrice, Ref<Button>& ten, Ref<Text>& tenPrice) {
    // Stands are 640 wide and BuildShop centres them at -360 and 360, which leaves 80 between
    // them.
    GameObject* card = Node(name, shop, Vec2(0.5f), Vec2(640, 640), Vec2(x, 40));
    AddImage(card, PanelLook(Look::Parchment));
    GameObject* ribbon = Node("title", card->transform(), Vec2(0.5f, 1), Vec2(520, 100), Vec2(0, -10));
    AddImage(ribbon, PanelLook(Look::Wood));
    WordsLabel(ribbon->transform(), "Text", &title, 46, Vec2(0.5f), Vec2(500, 90), Vec2(0), kMenuCream);
    Picture("icon", card->transform(), EmojiSprite(icon, 256), Vec2(0.5f), Vec2(260), Vec2(0, 40));
    // Three parallel arrays: index 0 is the single draw and index 1 the ten draw. The last two
    // hold the addresses of the caller's references, so the loop's assignments land in the
    // manager's members.
    const hud::Words* words[2] = {&kOnce, &kTen};
    Ref<Button>* buttons[2] = {&once, &ten};
    Ref<Text>* prices[2] = {&oncePrice, &tenPrice};
    for (int i = 0; i < 2; ++i) {
        // At -150 and 150 with a width of 260, the buttons leave 40 between them and end at 280,
        // inside the card's half width of 320.
        Button* b = MakeButton(i ? "drawTen" : "draw", card->transform(), PanelLook(i ? Look::Gold : Look::Green),
                               Vec2(0.5f, 0), Vec2(260, 130), Vec2(i ? 150.f : -150.f, 90));
        WordsLabel(b->transform(), "Text", words[i], 38, Vec2(0.5f), Vec2(240, 50), Vec2(0, 22), kMenuInk);
        Picture("icon", b->transform(), EmojiSprite(kIconDiamond, 96), Vec2(0.5f), Vec2(40), Vec2(-40, -28));
        *prices[i] = Label("price", b->transform(), "", 34, Vec2(0.5f), Vec2(120, 46), Vec2(30, -28), kMenuInk);
        *buttons[i] = b;
    }
}

// A draw's result window on its dimmer (the dimmer's image is what fades in).
GameObject* ResultWindow(Transform* canvas, const std::string& name, Ref<GameObject>* ray,
                         Ref<GameObject>* shard) {
    // The dimmer begins clear but takes taps as soon as it is active, so nothing behind it can be
    // pressed while it is still fading in.
    Image* dim = FullPicture(name, canvas, WhiteSprite(), Color(0, 0, 0, 0));
    dim->raycastTarget = true;
    // The ray and the shard are optional. Ten draws pass null for both, since TenCards fills their
    // windows instead. The ray is made first so that it lies behind the shard, and both start at
    // zero scale.
    if (ray) {
        *ray = Picture("ray", dim->transform(), EmojiSprite(kIconStar, 256), Vec2(0.5f), Vec2(520), Vec2(0, 40))
                   ->gameObject();
        (*ray)->transform()->localScale(Vec3(0));
    }
    if (shard) {
        *shard = Picture("fragment", dim->transform(), EmojiSprite(kIconGift, 256), Vec2(0.5f), Vec2(260), Vec2(0, 40))
                     ->gameObject();
        (*shard)->transform()->localScale(Vec3(0));
    }
    // The window is hidden before it is complete: TenCards and CollectButton still add children to
    // it, through the object returned here.
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

void CollectButton(GameObject* window, MainManager* m, void (MainManager::*collect)()) {
    // Above the bottom bar, which stays over the result windows.
    Button* b = hud::TextButton(window->transform(), "get", kCollect, Vec2(0.5f, 0), Vec2(0, 250), Vec2(320, 120),
                                PanelLook(Look::Green));
    b->onClick.AddListener(m, collect);
}

// A ten draw's window: two rows of five slots (the list's content, one child a slot) and the ten cards
// that its deal moves into them, waiting at the screen's centre, small and clear.
void TenCards(GameObject* window, const char* icon, Ref<ScrollRect>& slots, std::vector<Ref<Image>>& cards) {
    GameObject* view = Node("cards", window->transform(), Vec2(0.5f), Vec2(1300, 600), Vec2(0, 100));
    GameObject* content = Node("Content", view->transform(), Vec2(0.5f), Vec2(1300, 620));
    // With both directions off the list cannot be dragged. It is here to carry the content whose
    // children are the slots.
    auto* list = view->AddComponent<ScrollRect>();
    list->content = content->GetComponent<RectTransform>();
    list->horizontal = false;
    list->vertical = false;
    for (int i = 0; i < kTenCards; ++i) {
        // The remainder picks the column and the half picks the row. Slot 7 has column 2, so x =
        // -520 + 2 * 260 = 0, and y = -140.
        const float x = -520 + (i % 5) * 260.f, y = i < 5 ? 140.f : -140.f;
        // Slots are added in index order and nothing else goes into the content, so child i is
        // slot i. Any other child would upset that match.
        Image* slot = Picture("slot" + std::to_string(i), content->transform(), PanelLook(Look::Night), Vec2(0.5f),
                              Vec2(220, 280), Vec2(x, y));
        slot->color = Color(1, 1, 1, 0.25f);
    }
    slots = list;
    // Emptied first so that card i is also entry i of the vector.
    cards.clear();
    for (int i = 0; i < kTenCards; ++i) {
        // The cards hang from the window and not from the content, which keeps the content's
        // children to the slots alone. Made after the slots, they also lie above them.
        Image* card = Picture("card" + std::to_string(i), window->transform(), PanelLook(Look::Gold), Vec2(0.5f),
                              Vec2(220, 280), Vec2(0));
        Picture("icon", card->transform(), EmojiSprite(icon, 192), Vec2(0.5f), Vec2(150), Vec2(0, 10));
        // The tint below clears only the card's own image and not the icon on it. Zero scale is
        // what hides both.
        card->transform()->localScale(Vec3(0));
        card->color = Color(1, 1, 1, 0);
        cards.push_back(card);
    }
}

}  // namespace

// The result windows go on the canvas and not on the shop screen, whose mask would clip them to
// its own area. The stands must be built first, because the wiring further down reads the button
// references they fill.
void BuildShop(Transform* shop, Transform* canvas, MainManager* m) {
    Stand(shop, "heroStand", kHeroDraw, kIconHelmet, -360, m->heroDrawBtn, m->heroDrawNum, m->heroDrawTenBtn,
          m->heroDrawTenNum);
    Stand(shop, "architectureStand", kBuildDraw, kIconCastle, 360, m->architectureDrawBtn, m->architecturalDrawNum,
          m->architectureDrawTenBtn, m->architecturalDrawTenNum);
    m->heroDraw = ResultWindow(canvas, "heroDraw", &m->heroRay, &m->fragment);
    m->architectureDraw = ResultWindow(canvas, "architectureDraw", &m->architectureRay, &m->aFragment);
    m->heroDrawTen = ResultWindow(canvas, "heroDrawTen", nullptr, nullptr);
    m->architectureDrawTen = ResultWindow(canvas, "architectureDrawTen", nullptr, nullptr);
    // The cards come before the collect buttons, so each button lies above the cards in its
    // window.
    TenCards(m->heroDrawTen.get(), kIconHelmet, m->tenSr, m->heroImg);
    TenCards(m->architectureDrawTen.get(), kIconCastle, m->architectureTenSr, m->architectureImg);
    CollectButton(m->heroDraw.get(), m, &MainManager::GetHeroDraw);
    CollectButton(m->architectureDraw.get(), m, &MainManager::GetArchitectureDraw);
    CollectButton(m->heroDrawTen.get(), m, &MainManager::GetHeroDrawTen);
    CollectButton(m->architectureDrawTen.get(), m, &MainManager::GetArchitectureDrawTen);
    // Matched by position with the handlers below. All four handlers have the same type, so a
    // wrong order would still compile and start the wrong draw.
    Ref<Button>* draws[4] = {&m->heroDrawBtn, &m->architectureDrawBtn, &m->heroDrawTenBtn, &m->architectureDrawTenBtn};
    void (MainManager::*handlers[4])() = {&MainManager::HeroDraw, &MainManager::ArchitectureDraw,
                                         &MainManager::HeroDrawTen, &MainManager::ArchitectureDrawTen};
    for (int i = 0; i < 4; ++i)
        if (Button* b = draws[i]->get()) b->onClick.AddListener(m, handlers[i]);
    // Starting texts for the price labels. Ten draws are priced as nine single ones, 9 * 225 =
    // 2025, so the two numbers belong together.
    for (Text* price : {m->heroDrawNum.get(), m->architecturalDrawNum.get()})
        if (price) price->text = "225";
    for (Text* price : {m->heroDrawTenNum.get(), m->architecturalDrawTenNum.get()})
        if (price) price->text = "2025";
}

void BuildGetMorePopUp(Transform* canvas, MainManager* m) {
    PopUpFrame f = MakePopUp(canvas, "getMore", "window", Vec2(760, 520), kGetMore, kIconDiamond);
    // Shown and hidden at once, without the scale-in of the home screen's pop-ups.
    f.window->transform()->localScale(Vec3(1));
    // No fade runs for this pop-up, so the dimmer gets its final darkness here, about two thirds.
    f.dimmer->color = Color(0, 0, 0, 170.f / 255.f);
    Picture("icon", f.window->transform(), EmojiSprite(kIconDiamond, 256), Vec2(0.5f), Vec2(200), Vec2(0, 10));
    f.close->onClick.AddListener(m, &MainManager::AddClose);
    // The dimmer's object is handed over, not the window, so that the darkness goes away together
    // with the pop-up.
    m->getMore = f.dimmer->gameObject();
    Button* watch = hud::TextButton(f.window->transform(), "watch", kWatch, Vec2(0.5f, 0), Vec2(0, 90), Vec2(420, 120),
                                    PanelLook(Look::Gold), &kNotReady);
    watch->onClick.AddListener(m, &MainManager::AddDiamonds);
    // The pop-up starts hidden: its button joins the advertisement buttons from the always-active canvas.
    canvas->gameObject()->AddComponent<AdButtons>()->buttons.emplace_back(watch);
}

}  // namespace qv::content
