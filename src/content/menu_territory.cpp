// The territory screen: a picture of the player's lands that pulses when tapped and opens the
// territory-upgrade scene.
#include "content/menu_parts.h"

namespace qv::content {

// The entire card is one button. Everything placed on it is made through AddImage or WordsLabel as
// decoration, with no click handler of its own.
void BuildTerritory(Transform* territory, MainManager* m) {
    static const hud::Words kTitle{"领地升级", "Upgrade Territory", "ترقية الإقليم"};
    static const hud::Words kEnter{"进入领地", "Enter", "دخول"};
    GameObject* ribbon = Node("title", territory, Vec2(0.5f, 1), Vec2(620, 110), Vec2(0, -90));
    AddImage(ribbon, PanelLook(Look::Wood));
    WordsLabel(ribbon->transform(), "Text", &kTitle, 50, Vec2(0.5f), Vec2(600, 100), Vec2(0), kMenuCream);
    Button* entry = MakeButton("territoryImg", territory, PanelLook(Look::Parchment), Vec2(0.5f), Vec2(980, 520),
                               Vec2(0, 10));
    Transform* e = entry->transform();
    Picture("map", e, EmojiSprite(kIconMap, 256), Vec2(0.5f), Vec2(300), Vec2(-220, 30));
    Picture("castle", e, EmojiSprite(kIconCastle, 256), Vec2(0.5f), Vec2(220), Vec2(170, 60));
    Picture("flag", e, EmojiSprite(kIconFlag, 128), Vec2(0.5f), Vec2(110), Vec2(300, 150));
    // Looks like a button but is only a picture. AddImage leaves it out of hit testing, so a tap
    // on it reaches the card underneath.
    GameObject* go = Node("enter", e, Vec2(0.5f, 0), Vec2(320, 100), Vec2(0, 70));
    AddImage(go, PanelLook(Look::Green));
    WordsLabel(go->transform(), "Text", &kEnter, 44, Vec2(0.5f), Vec2(300, 90), Vec2(0), kMenuInk);
    entry->onClick.AddListener(m, &MainManager::Territory);
    // This is the card's own face. The map, castle, flag and enter sign are its children, so
    // scaling its transform moves them all as one.
    m->territoryImg = entry->GetComponent<Image>();
}

}  // namespace qv::content
