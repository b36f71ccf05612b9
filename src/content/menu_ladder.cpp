/*
 * Builds the scrolling level map and the pop-up that shows one level's details. Spot turns a level
 * number into a place on the map, and the road, the gate and the buttons all take their places
 * from it, so a change to the curve moves them together. BuildLevelLadder also reads the saved
 * results once, to choose the stretch of map that is in view at the start. BuildLevelInformation
 * stores the pop-up's texts and buttons in the hub's fields and leaves it hidden, so the hub fills
 * them in before or as it opens.
 */
#include "content/menu_ladder.h"

#include <cmath>
#include <string>

#include "content/menu_widgets.h"
#include "menu/level_select.h"
#include "menu/main_manager.h"
#include "menu/pop_up.h"
#include "menu/unlock.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "progress/store_keys.h"
#include "shell/adaptive.h"
#include "scenes/level_name.h"

namespace qv::content {
namespace {

// Level centres are 172 apart across the map and buttons are 136 wide, so neighbours keep 36 clear
// even where the wave is nearly flat.
constexpr float kStep = 172;
constexpr float kFirstX = 170;
constexpr float kButton = 136;
constexpr float kMargin = 60;

// Levels count from 1. x runs from the map's left edge and y from its middle line, so whatever
// uses a spot must be anchored at (0, 0.5). Level 1 lands at (170, -10) and level 2 at (342, about
// 98). y stays between -160 and 140, which keeps a button of 136 well inside the map's height of
// 640.
Vec2 Spot(int n) {
    // A winding road: up and down in a gentle wave.
    const float i = static_cast<float>(n - 1);
    return {kFirstX + i * kStep, 150.f * std::sin(i * 0.8f) - 10};
}

// Paints a new medal on each call, as the colours differ; LevelButton keeps the two it needs in
// statics so that they are not painted again for every level.
std::shared_ptr<Sprite> Medal(const char* name, Color top, Color bottom, Color rim) {
    return paint::MakeSprite(name, 160, 160, [top, bottom, rim](paint::Canvas& c) {
        paint::Disc(c, Vec2(80), 76, paint::Brush::Gradient(top, bottom).Outline(rim, 8));
        paint::RingShape(c, Vec2(80), 58, 3, paint::Brush::Solid(Color(1, 1, 1, 0.35f)));
    });
}

std::shared_ptr<Sprite> RoadDot() {
    static auto s = paint::MakeSprite("ladder-dot", 32, 32, [](paint::Canvas& c) {
        paint::Disc(c, Vec2(16), 14, paint::Brush::Solid(Color::Hex(0xfff1c9)).Outline(Color::Hex(0x8a5a2b), 3));
    });
    return s;
}

std::shared_ptr<Sprite> Mark() {
    static auto s = paint::MakeSprite("ladder-new", 48, 48, [](paint::Canvas& c) {
        paint::Disc(c, Vec2(24), 21, paint::Brush::Gradient(Color::Hex(0xff6b5a), Color::Hex(0xc0241a))
                                         .Outline(Color::White(), 4));
        paint::Fill(c, paint::Star(Vec2(24, 25), 12), paint::Brush::Solid(Color::White()), {8, 8, 32, 32});
    });
    return s;
}

// Puts three dots on the straight line between each pair of neighbours, at a quarter, a half and
// three quarters of the way. The loop stops one short of kLevelCount because it looks at level n +
// 1.
void Road(Transform* map) {
    for (int n = 1; n < kLevelCount; ++n)
        for (int k = 1; k <= 3; ++k) {
            // Between levels 1 and 2 the dots fall at x 213, 256 and 299.
            const float f = k / 4.f;
            const Vec2 p = Spot(n) * (1 - f) + Spot(n + 1) * f;
            Picture("dot", map, RoadDot(), Vec2(0, 0.5f), Vec2(22), p);
        }
}

void LevelButton(Transform* levels, int n) {
    static auto open = Medal("ladder-open", Color::Hex(0xffe27a), Color::Hex(0xe3901c), Color::Hex(0x7a3d0a));
    static auto stone = Medal("ladder-closed", Color::Hex(0x9aa3ad), Color::Hex(0x59606b), Color::Hex(0x2b3038));
    // The level number is carried by the object's name and by the label; LevelSelect is given no
    // number of its own when it is added below.
    const std::string name = std::to_string(n);
    Button* b = MakeButton(name, levels, open, Vec2(0, 0.5f), Vec2(kButton), Spot(n));
    Transform* t = b->transform();
    // Children by position: 0 and 2 the lock visuals, 3 the not-won mark.
    Picture("closed", t, stone, Vec2(0.5f), Vec2(kButton));
    Label("number", t, name, 54, Vec2(0.5f), Vec2(kButton), Vec2(0, 2), Color::Hex(0x4a2508));
    Picture("lock", t, EmojiSprite(kIconLock, 96), Vec2(0.5f), Vec2(60), Vec2(44, -44));
    // Shown by the button itself once the level is open and still to be won.
    Picture("new", t, Mark(), Vec2(0.5f), Vec2(46), Vec2(48, 48))->gameObject()->SetActive(false);
    // Added after the children, so that they are all in place when the component starts. A new
    // child must go after the existing four, or the positions noted above shift.
    b->gameObject()->AddComponent<LevelSelect>();
}

void Gate(Transform* map) {
    // Halfway between levels 21 and 22, at about (3696, -98). The fence takes just the x and
    // stands on the middle line, while the lock takes the y as well and so sits on the road, over
    // the middle dot of that gap.
    const Vec2 at = (Spot(21) + Spot(22)) * 0.5f;
    GameObject* gate = Node("gate", map, Vec2(0, 0.5f), Vec2(60, 520), Vec2(at.x, 0));
    Picture("fence", gate->transform(), PanelLook(Look::Wood), Vec2(0.5f), Vec2(34, 520));
    Picture("lock", gate->transform(), EmojiSprite(kIconLock, 128), Vec2(0.5f), Vec2(110), Vec2(0, at.y));
    gate->AddComponent<Unlock>();
}

// The highest open level, so the map opens where the player left off.
int HighestOpen() {
    // Walks past won levels and stops at the first one that is not won. With levels 1 to 4 won the
    // answer is 5; with nothing saved it is 1; with all won it is the last level, because the loop
    // does not pass kLevelCount. A later win behind an unwon level is not counted, and the gate
    // plays no part.
    int n = 1;
    while (n < kLevelCount && Store::GetString(keys::LevelKey(n)) == keys::LevelWon) ++n;
    return n;
}

}  // namespace

void BuildLevelLadder(Transform* screen) {
    GameObject* ribbon = Node("title", screen, Vec2(0.5f, 1), Vec2(520, 110), Vec2(0, -90));
    AddImage(ribbon, PanelLook(Look::Wood));
    Picture("icon", ribbon->transform(), EmojiSprite(kIconMap, 128), Vec2(0.5f), Vec2(86));

    // The map's frame takes the screen's width less a margin, so it is whole on every screen shape.
    GameObject* view = Node("view", screen, Vec2(0.5f), Vec2(0, 640), Vec2(0, 10));
    // With the anchors at the screen's two sides, sizeDelta is added to the parent's width instead
    // of being the width itself: on a screen 1920 wide, -120 gives a view of 1800.
    auto* viewRect = view->GetComponent<RectTransform>();
    viewRect->SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
    viewRect->sizeDelta(Vec2(-2 * kMargin, 640));
    viewRect->anchoredPosition(Vec2(0, 10));
    // Taking touches on the parchment lets a drag that starts between the buttons reach the view,
    // which carries the ScrollRect.
    AddImage(view, PanelLook(Look::Parchment))->raycastTarget = true;
    view->AddComponent<RectMask>();
    // Leaves kFirstX free at both ends. For 35 levels this is 340 + 34 * 172 = 6188, with the last
    // button centred at 6018.
    const float width = kFirstX * 2 + (kLevelCount - 1) * kStep;
    GameObject* map = Node("map", view->transform(), Vec2(0, 0.5f), Vec2(width, 640));
    auto* mapRect = map->GetComponent<RectTransform>();
    // With the pivot on the left edge, the anchored x is the position of the map's left end, so a
    // negative value brings later levels into view.
    mapRect->pivot(Vec2(0, 0.5f));
    const Canvas* canvas = screen->gameObject()->GetComponentInParent<Canvas>();
    // Works out the view's width from the canvas in the same way as the anchors above, so both
    // must keep using kMargin. 1920 stands in when no canvas is found.
    const float shown = (canvas ? canvas->size().x : 1920.f) - 2 * kMargin;
    // Centres the highest open level, held within the ends of the map. With 1800 shown, level 5 at
    // x 858 gives -42 and so 0, level 10 at 1718 gives 818, and level 35 gives 5118, cut to 4388.
    // The inner max keeps the upper bound from dropping under 0 when the map is narrower than the
    // view, which std::clamp does not allow.
    const float shift = std::clamp(Spot(HighestOpen()).x - shown / 2, 0.f, std::max(0.f, width - shown));
    mapRect->anchoredPosition(Vec2(-shift, 0));
    Road(map->transform());
    Gate(map->transform());
    // This layer has the map's size, anchor and left pivot and sits at 0, so a spot means the same
    // place here as it does for the road and the gate.
    GameObject* levels = Node("levels", map->transform(), Vec2(0, 0.5f), Vec2(width, 640));
    levels->GetComponent<RectTransform>()->pivot(Vec2(0, 0.5f));
    levels->GetComponent<RectTransform>()->anchoredPosition(Vec2(0));
    for (int n = 1; n <= kLevelCount; ++n) LevelButton(levels->transform(), n);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = mapRect;
    scroll->vertical = false;
}

void BuildLevelInformation(Transform* canvas, MainManager* menu) {
    // The dimmer starts fully transparent but takes touches, so while the pop-up is active the
    // screens behind it get none.
    Image* dim = FullPicture("levelInformation", canvas, WhiteSprite(), Color(0, 0, 0, 0));
    GameObject* info = dim->gameObject();
    dim->raycastTarget = true;
    // The frame takes the scale the screen's shape asks for; the window scales in and out inside it.
    GameObject* frame = FullNode("frame", info->transform());
    frame->AddComponent<Adaptive>()->levelInformation = frame;
    GameObject* window = Node("window", frame->transform(), Vec2(0.5f), Vec2(860, 640));
    AddImage(window, PanelLook(Look::Parchment));
    // Starts at scale 0, ready for PopUp to grow it on opening.
    window->transform()->localScale(Vec3(0));
    Transform* w = window->transform();
    GameObject* ribbon = Node("ribbon", w, Vec2(0.5f, 1), Vec2(560, 120), Vec2(0, -10));
    AddImage(ribbon, PanelLook(Look::Wood));
    menu->level = Label("level", ribbon->transform(), "", 60, Vec2(0.5f), Vec2(520, 110), Vec2(0), Color::Hex(0xfff1c9));
    menu->crown = Picture("crown", w, EmojiSprite(kIconCrown, 128), Vec2(0.5f, 1), Vec2(120), Vec2(-330, -40))->gameObject();
    menu->crown->SetActive(false);

    const Color ink = Color::Hex(0x4a2508);
    GameObject* best = Node("best", w, Vec2(0.5f), Vec2(640, 110), Vec2(0, 100));
    AddImage(best, PanelLook(Look::Wood), Color(1, 1, 1, 0.35f));
    Picture("icon", best->transform(), EmojiSprite(kIconStopwatch, 96), Vec2(0, 0.5f), Vec2(80), Vec2(70, 0));
    menu->clearanceRecord = Label("clearanceRecord", best->transform(), "", 58, Vec2(0.5f), Vec2(420, 100), Vec2(40, 0), ink);
    GameObject* master = Node("master", w, Vec2(0.5f), Vec2(640, 110), Vec2(0, -30));
    AddImage(master, PanelLook(Look::Wood), Color(1, 1, 1, 0.35f));
    Picture("icon", master->transform(), EmojiSprite(kIconTrophy, 96), Vec2(0, 0.5f), Vec2(80), Vec2(70, 0));
    menu->masterRecords = Label("masterRecords", master->transform(), "", 58, Vec2(0.5f), Vec2(420, 100), Vec2(40, 0), ink);

    Button* go = MakeButton("levelBattle", w, PanelLook(Look::Green), Vec2(0.5f, 0), Vec2(380, 130), Vec2(0, 100));
    Picture("icon", go->transform(), EmojiSprite(kIconSwords, 128), Vec2(0.5f), Vec2(100));
    // Handed to the hub without a listener, unlike the close button below, which is wired here.
    menu->levelBattle = go;
    Button* close = MakeButton("close", w, PanelLook(Look::Red), Vec2(1, 1), Vec2(96), Vec2(-20, -20));
    Picture("icon", close->transform(), EmojiSprite(kIconClose, 96), Vec2(0.5f), Vec2(56));
    close->onClick.AddListener(menu, &MainManager::LevelInformationClose);

    // PopUp has to be told which object to scale and which image is the background, as it sits on
    // the outer object and not on the window.
    auto* pop = info->AddComponent<PopUp>();
    pop->window = window;
    pop->background = dim;
    pop->openSound.clear();  // the level button has just played its own sound
    menu->levelInformation = info;
    info->SetActive(false);
}

}  // namespace qv::content
