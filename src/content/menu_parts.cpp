/*
 * Holds the building blocks that the hub's screens share: a label in several languages, the shell
 * of a pop-up and a scrolling list. Each makes its objects under the given parent and returns
 * pointers to the parts the caller still has to wire or fill. Pop-ups and lists are handed over
 * switched off, so whoever opens them must turn them on.
 */
#include "content/menu_parts.h"

#include "language/localized_text.h"
#include "platform/ui/rect_mask.h"

namespace qv::content {

Text* WordsLabel(Transform* parent, const std::string& name, const hud::Words* words, int fontSize, Vec2 anchor,
                 Vec2 size, Vec2 pos, Color color) {
    GameObject* go = Node(name, parent, anchor, size, pos);
    Text* t = hud::Label(go, words, fontSize, color, true);
    t->wrap = false;
    // A label beside an icon swaps sides with it while the language reads right to left.
    if (auto* loc = go->GetComponent<LocalizedText>()) {
        loc->mirrorLayout = true;
        // Apply comes after the flag, so that the layout is worked out with mirroring on. A label
        // without a LocalizedText keeps its place.
        loc->Apply();
    }
    return t;
}

PopUpFrame MakePopUp(Transform* canvas, const std::string& dimmerName, const std::string& windowName, Vec2 size,
                     const hud::Words& title, const char* icon) {
    PopUpFrame f;
    f.dimmer = FullPicture(dimmerName, canvas, WhiteSprite(), Color(0, 0, 0, 0));
    f.dimmer->raycastTarget = true;  // the screens below take no taps while it is up
    // The window is a child of the dimmer, so switching the dimmer off hides the whole pop-up.
    f.window = Node(windowName, f.dimmer->transform(), Vec2(0.5f), size, Vec2(0, -20));
    AddImage(f.window, PanelLook(Look::Parchment))->raycastTarget = true;
    f.window->transform()->localScale(Vec3(0));
    Transform* w = f.window->transform();
    // The ribbon keeps 60 free on each side but grows no wider than 620: a window of 900 gets 620,
    // one of 700 gets 580.
    GameObject* ribbon = Node("title", w, Vec2(0.5f, 1), Vec2(std::min(size.x - 120, 620.f), 104), Vec2(0, -6));
    AddImage(ribbon, PanelLook(Look::Wood));
    Picture("icon", ribbon->transform(), EmojiSprite(icon, 96), Vec2(0, 0.5f), Vec2(76), Vec2(56, 0));
    WordsLabel(ribbon->transform(), "Text", &title, 50, Vec2(0.5f), Vec2(440, 96), Vec2(30, 0), kMenuCream);
    hud::Mirrored(ribbon->transform()->Find("icon")->gameObject());
    f.close = MakeButton("close", w, PanelLook(Look::Red), Vec2(1, 1), Vec2(96), Vec2(-20, -20));
    Picture("icon", f.close->transform(), EmojiSprite(kIconClose, 96), Vec2(0.5f), Vec2(56));
    f.dimmer->gameObject()->SetActive(false);
    return f;
}

ScrollRect* MakeList(Transform* parent, const std::string& name, Vec2 size, Vec2 pos) {
    GameObject* view = Node(name, parent, Vec2(0.5f), size, pos);
    AddImage(view, PanelLook(Look::Wood), Color(1, 1, 1, 0.25f))->raycastTarget = true;
    view->AddComponent<RectMask>();
    // The content is 24 smaller than the view each way, which leaves a border of 12. Its pivot is
    // on the top edge, so added height extends it downwards and the first row stays at the top.
    GameObject* content = Node("Content", view->transform(), Vec2(0.5f, 1), Vec2(size.x - 24, size.y - 24));
    auto* rect = content->GetComponent<RectTransform>();
    rect->pivot(Vec2(0.5f, 1));
    rect->anchoredPosition(Vec2(0, -12));
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = rect;
    scroll->horizontal = false;
    scroll->enabled(false);  // the pop-up turns it on as it opens
    return scroll;
}

}  // namespace qv::content
