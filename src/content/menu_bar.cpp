// The bottom bar that slides the strip, with one highlight image per screen under `column`.
#include <string>

#include "content/menu_parts.h"

namespace qv::content {

// The five arrays are read with one index, so entry i of the words, icons, names, handlers and
// highlight slots must mean the same screen. Adding or moving a screen means changing all of them,
// and the loop's count.
void BuildBottomBar(Transform* canvas, MainManager* m) {
    static const hud::Words kNames[5] = {{"商店", "Shop", "المتجر"},
                                         {"兵营", "Barracks", "الثكنة"},
                                         {"主页", "Home", "الرئيسية"},
                                         {"关卡", "Levels", "المستويات"},
                                         {"领地", "Territory", "الإقليم"}};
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
        // Right to left, the bar reads from the right too.
        const Vec2 at(-560 + i * 280.f, 0);
        // The places run -560, -280, 0, 280, 560; at a width of 250 that leaves gaps of 30. The
        // highlight and its button use the same place and size.
        Image* light = Picture(names[i], column->transform(), PanelLook(Look::Gold), Vec2(0.5f), Vec2(250, 136), at);
        // All five highlights stay active and differ only in alpha; index 2, home, starts lit.
        light->color = Color(1, 1, 1, i == 2 ? 1.f : 0.f);
        *lights[i] = light;
        hud::Mirrored(light->gameObject());
        Button* b = MakeButton(std::string(names[i]) + "Btn", bar->transform(), nullptr, Vec2(0.5f), Vec2(250, 136), at);
        // The button is given no sprite and a clear colour, so the highlight behind its icon and
        // text stays visible.
        b->GetComponent<Image>()->color = Color::Clear();
        Picture("icon", b->transform(), EmojiSprite(icons[i], 128), Vec2(0.5f), Vec2(76), Vec2(0, 18));
        WordsLabel(b->transform(), "Text", &kNames[i], 30, Vec2(0.5f, 0), Vec2(240, 44), Vec2(0, 22), kMenuCream);
        hud::Mirrored(b->gameObject());
        b->onClick.AddListener(m, handlers[i]);
    }
}

}  // namespace qv::content
