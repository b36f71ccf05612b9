// The barracks screen: four tabs (heroes, soldiers, scenes, buildings), the hero list and the building
// list with their lock marks, the detail views, the skin previews and the two floating notices. The
// galleries' texts, pictures and buttons drop into the places made here.
#include <string>

#include "content/menu_parts.h"
#include "platform/ui/rect_mask.h"

namespace qv::content {
namespace {

// In the order of the tabs, handlers, names and icons in BuildBarracks, which reads them all with
// one index.
const hud::Words kTabs[4] = {{"英雄", "Heroes", "الأبطال"},
                             {"士兵", "Soldiers", "الجنود"},
                             {"场景", "Scenes", "المشاهد"},
                             {"建筑", "Buildings", "المباني"}};
const hud::Words kHeroLimit{"最多上阵三名英雄", "Three heroes at most", "ثلاثة أبطال على الأكثر"};
const hud::Words kBuildLocked{"建筑尚未解锁", "Building locked", "المبنى مقفل"};

// The building kinds by their menu names, which are also their unlock keys.
const char* const kBuildings[5] = {"chengbao", "bingying", "majiu", "tiejiangpu", "ta"};
// Paired by index with kBuildings.
const char* const kBuildingIcons[5] = {kIconCastle, "\xE2\x9B\xBA", kIconHorse, "\xE2\x9A\x92\xEF\xB8\x8F",
                                       "\xF0\x9F\x97\xBC"};

// A row of cards in a list: the card, its lock ("unlock", shown until owned) and its "Selected" mark.
GameObject* Card(Transform* content, const std::string& name, const char* icon, float x, bool selectable) {
    GameObject* card = Node(name, content, Vec2(0, 0.5f), Vec2(220, 300), Vec2(x, 0));
    AddImage(card, PanelLook(Look::Night));
    // The button gets no handler here; BuildGalleries later walks the list's children and adds one
    // to each child that has a Button.
    card->AddComponent<Button>();
    card->GetComponent<Image>()->raycastTarget = true;
    Picture("icon", card->transform(), EmojiSprite(icon, 256), Vec2(0.5f), Vec2(150), Vec2(0, 30));
    if (selectable) {
        GameObject* mark = Picture("Selected", card->transform(), EmojiSprite(kIconTick, 96), Vec2(1, 1), Vec2(56),
                                   Vec2(-24, -24))->gameObject();
        // The mark starts hidden while the lock below is left active, so a new card looks locked
        // and unselected.
        mark->SetActive(false);
    }
    GameObject* lock = FullPicture("unlock", card->transform(), WhiteSprite(), Color(0, 0, 0, 0.55f))->gameObject();
    Picture("icon", lock->transform(), EmojiSprite(kIconLock, 128), Vec2(0.5f), Vec2(90));
    return card;
}

// Makes an empty list that scrolls sideways and returns it with its content set; the caller hangs
// the cards under that content. `cards` only sets the width and must match the number of cards
// added.
ScrollRect* CardList(Transform* tab, const std::string& name, int cards) {
    GameObject* view = Node(name, tab, Vec2(0.5f), Vec2(1500, 340), Vec2(0, -30));
    AddImage(view, PanelLook(Look::Wood), Color(1, 1, 1, 0.3f))->raycastTarget = true;
    // Cuts off the cards that reach beyond the view.
    view->AddComponent<RectMask>();
    // Each card takes 240, its own 220 and a gap of 20, plus 40 for the ends. Nine heroes need
    // 2200 and scroll in a view 1500 wide; five buildings need 1240 and fit.
    const float width = 40 + cards * 240.f;
    GameObject* content = Node("Content", view->transform(), Vec2(0, 0.5f), Vec2(width, 320));
    auto* rect = content->GetComponent<RectTransform>();
    // With anchor and pivot on the left edge, position zero puts the content's start at the view's
    // start, so the first card shows and the rest run off to the right.
    rect->pivot(Vec2(0, 0.5f));
    rect->anchoredPosition(Vec2(0));
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = rect;
    scroll->vertical = false;
    return scroll;
}

// A notice that rises and fades (its text is its first child).
GameObject* Notice(Transform* canvas, const std::string& name, const hud::Words& words) {
    GameObject* n = Node(name, canvas, Vec2(0.5f), Vec2(760, 90), Vec2(0, 0));
    AddImage(n, PanelLook(Look::Night));
    // The label is given the address of the words, so callers pass constants of namespace scope,
    // not temporaries.
    WordsLabel(n->transform(), "Text", &words, 40, Vec2(0.5f), Vec2(740, 80), Vec2(0), kMenuCream);
    n->SetActive(false);
    return n;
}

GameObject* Preview(Transform* canvas, const std::string& name, const char* icon) {
    GameObject* w = Node(name, canvas, Vec2(0.5f), Vec2(700, 560));
    AddImage(w, PanelLook(Look::Parchment))->raycastTarget = true;
    Picture("icon", w->transform(), EmojiSprite(icon, 256), Vec2(0.5f), Vec2(300));
    // A preview starts both inactive and at scale zero, so showing it takes both steps: activating
    // it and scaling it up.
    w->transform()->localScale(Vec3(0));
    w->SetActive(false);
    return w;
}

}  // namespace

// Has to run before BuildGalleries, which fills the detail views and previews made here and adds
// handlers to the cards. That function skips whatever is still null, so in the wrong order the
// views would stay empty without any error.
void BuildBarracks(Transform* barracks, Transform* canvas, MainManager* m) {
    Ref<GameObject>* tabs[4] = {&m->hero, &m->soldier, &m->scenes, &m->architecture};
    void (MainManager::*handlers[4])() = {&MainManager::Hero, &MainManager::Soldier, &MainManager::Scenes,
                                         &MainManager::Architecture};
    const char* names[4] = {"hero", "soldier", "scenes", "architecture"};
    const char* icons[4] = {kIconHelmet, "\xF0\x9F\x97\xA1\xEF\xB8\x8F", "\xF0\x9F\x8C\xB2", kIconCastle};
    // Below the currency counters of the top bar.
    GameObject* bar = Node("tabs", barracks, Vec2(0.5f, 1), Vec2(1280, 120), Vec2(0, -175));
    // The loop also stores each tab in its MainManager field, and the lists below are hung under
    // those fields, so it must come first. The buttons stand at -480, -160, 160 and 480.
    for (int i = 0; i < 4; ++i) {
        Button* b = MakeButton(std::string(names[i]) + "Btn", bar->transform(), PanelLook(Look::Blue), Vec2(0.5f),
                               Vec2(300, 110), Vec2(-480 + i * 320.f, 0));
        Picture("icon", b->transform(), EmojiSprite(icons[i], 96), Vec2(0, 0.5f), Vec2(60), Vec2(46, 0));
        WordsLabel(b->transform(), "Text", &kTabs[i], 34, Vec2(0.5f), Vec2(210, 100), Vec2(34, 0), kMenuCream);
        hud::Mirrored(b->gameObject());
        b->onClick.AddListener(m, handlers[i]);
        GameObject* tab = FullNode(names[i], barracks);
        *tabs[i] = tab;
        // Only the hero tab starts open.
        tab->SetActive(i == 0);
    }
    ScrollRect* heroes = CardList(m->hero->transform(), "heroSr", 9);
    // A hero's card is named by its index, "0" to "8", the same number that ends its "shopHero/"
    // path. The x adds the margin of 20 and half a card: 130 for the first, 2050 for the last.
    for (int i = 0; i < 9; ++i) Card(heroes->content->transform(), std::to_string(i), kSkillIcons[i], 20 + i * 240.f + 110, true);
    m->heroSr = heroes;
    ScrollRect* builds = CardList(m->architecture->transform(), "buildSr", 5);
    for (int i = 0; i < 5; ++i) {
        GameObject* card = Card(builds->content->transform(), kBuildings[i], kBuildingIcons[i], 20 + i * 240.f + 110, false);
        Image* name = Picture("name", card->transform(), PanelLook(Look::Wood), Vec2(0.5f, 0), Vec2(180, 50), Vec2(0, 40));
        // Appended in the order of kBuildings, so a plate's index is its building's index as long
        // as the list was empty before.
        m->buildNames.push_back(name);
    }
    m->buildSr = builds;
    // Soldiers and scenes have no list, just a frame with the icon of their tab.
    for (int i : {1, 2}) {
        Transform* t = (*tabs[i])->transform();
        GameObject* frame = Node("frame", t, Vec2(0.5f), Vec2(1100, 420), Vec2(0, -30));
        AddImage(frame, PanelLook(Look::Parchment));
        Picture("icon", frame->transform(), EmojiSprite(icons[i], 256), Vec2(0.5f), Vec2(240));
    }
    // Both detail views are made empty and hidden; BuildGalleries puts their contents in.
    m->heroIntroduction = Node("heroIntroduction", barracks, Vec2(0.5f), Vec2(1200, 560), Vec2(0, -40));
    m->heroIntroduction->SetActive(false);
    m->buildIntroduction = Node("buildIntroduction", barracks, Vec2(0.5f), Vec2(1200, 560), Vec2(0, -40));
    m->buildIntroduction->SetActive(false);

    // Previews and notices hang under the canvas, not under a tab, so switching tabs does not hide
    // them.
    m->previewForest = Preview(canvas, "previewForest", "\xF0\x9F\x8C\xB2");
    m->previewSnow = Preview(canvas, "previewSnow", "\xE2\x9D\x84\xEF\xB8\x8F");
    m->heroText = Notice(canvas, "heroText", kHeroLimit);
    m->text = Notice(canvas, "text", kBuildLocked);
}

}  // namespace qv::content
