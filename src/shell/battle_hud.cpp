/*
 * Builds the battle's screen tree from code and hands its parts to UIManager, whose fields and
 * handlers are the link between this layout and the game. BuildBattleHud makes the canvas, then
 * its layers from back to front, since later children draw over earlier ones. The top bar's
 * rectangles are gathered on the way and passed at the end to the camera rig's SelfAdaption. The
 * overlays and windows are built inactive, so nothing but the top bar and the scene-change cover
 * has a picture to show at first.
 */
#include "shell/battle_hud.h"

#include "language/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/ad_buttons.h"
#include "shell/battle_hud_parts.h"
#include "shell/battle_hud_texts.h"
#include "shell/camera_move.h"
#include "shell/hud_look.h"
#include "shell/self_adaption.h"
#include "shell/ui_manager.h"

namespace qv {
namespace {

using namespace hud;

// The button hangs from the top left corner, so a negative y in `at` moves it down. At 96 wide,
// the x values 24, 132 and 240 leave gaps of 12.
Button* IconButton(Transform* parent, const char* name, const char* emoji, Color face, Vec2 at) {
    GameObject* go = Child(parent, name, Vec2(0, 1), Vec2(0, 1), Vec2(96), at);
    Picture(go, IconSprite(emoji, face));
    return go->AddComponent<Button>();
}

// A dark rounded strip with an icon on the left and a text after it.
Text* Readout(Transform* parent, const char* name, const char* emoji, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
    GameObject* pill = Child(parent, name, anchor, pivot, size, at);
    Picture(pill, PillSprite(Color::Hex(0x3a2f25), Color::Hex(0x1d1712)), Color(1, 1, 1, 0.9f), true)->raycastTarget = false;
    GameObject* icon = Child(pill->transform(), "icon", Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(size.y - 12), Vec2(10, 0));
    Picture(icon, EmojiSprite(emoji))->raycastTarget = false;
    // The text takes the strip's width less the icon's share, shifted right by half the difference
    // of the margins. With a centred pivot, the 260 by 60 clock gives a width of 186 and a shift
    // of 32, so the text runs from 69 to 255, while the icon ends at 58.
    GameObject* value = GameObject::Create("value", pill->transform());
    RectTransform* r = Fill(value);
    r->SetAnchors(Vec2(0), Vec2(1));
    r->sizeDelta(Vec2(-(size.y + 14), 0));
    r->anchoredPosition(Vec2((size.y + 4) / 2, 0));
    Text* t = Label(value, nullptr, 44, kCream, true);
    t->wrap = false;
    return t;
}

// The top bar: the three buttons at the left and the income at the right on the first row, the
// strength bar between them (laid into the same row by the skill HUD), and the level's title beside
// the clock under it, in the middle, where the narrowest screen still has room for both.
std::vector<Ref<RectTransform>> BuildTopBar(Transform* canvas, UIManager* ui) {
    GameObject* bar = GameObject::Create("topBar", canvas);
    Fill(bar);
    std::vector<Ref<RectTransform>> edge;
    // Collects the rectangle of each top bar item; one left out here is not passed on to
    // SelfAdaption.
    auto keep = [&edge](Component* c) { edge.emplace_back(c->GetComponent<RectTransform>()); };
    Button* pause = IconButton(bar->transform(), "pause", "\xE2\x8F\xB8\xEF\xB8\x8F", Color::Hex(0xe8a33d), Vec2(24, -16));
    pause->onClick.AddListener(ui, &UIManager::Menu);
    keep(pause);

    GameObject* quick = Child(bar->transform(), "stopOrStart", Vec2(0, 1), Vec2(0, 1), Vec2(96), Vec2(132, -16));
    Picture(quick, IconSprite("\xE2\x8F\xAF\xEF\xB8\x8F", Color::Hex(0x6aa84f)));
    GameObject* on = Child(quick->transform(), "paused", Vec2(0.5f), Vec2(0.5f), Vec2(96), Vec2(0));
    Image* onLook = Picture(on, IconSprite("\xE2\x96\xB6\xEF\xB8\x8F", Color::Hex(0xd9534f)));
    onLook->raycastTarget = false;
    auto* toggle = quick->AddComponent<Toggle>();
    toggle->graphic = onLook;
    // The starting state is set without notice, so building the bar can't trigger a pause.
    toggle->SetIsOnWithoutNotify(false);
    // The new value is ignored, as StopOrStart takes no argument. The weak reference covers a
    // UIManager that goes before the toggle does.
    toggle->onValueChanged.AddListener([r = Ref<UIManager>(ui)](bool) {
        if (UIManager* u = r.get()) u->StopOrStart();
    });
    ui->stopOrStart = toggle;
    keep(toggle);

    Button* help = IconButton(bar->transform(), "help", "\xE2\x9D\x93", Color::Hex(0x5b8def), Vec2(240, -16));
    help->onClick.AddListener(ui, &UIManager::Help);
    keep(help);

    // The title's right edge lies 20 left of the middle and the clock's left edge 20 right of it,
    // so the two can grow outwards without meeting.
    GameObject* title = Child(bar->transform(), "levelName", Vec2(0.5f, 1), Vec2(1, 1), Vec2(300, 60), Vec2(-20, -66));
    ui->levelName = Label(title, nullptr, 40, kCream, true);
    ui->levelName->alignment = TextAnchor::MiddleRight;
    ui->levelName->wrap = false;
    keep(ui->levelName.get());

    ui->timesText = Readout(bar->transform(), "clock", "\xE2\x8F\xB1\xEF\xB8\x8F", Vec2(0.5f, 1), Vec2(0, 1),
                            Vec2(260, 60), Vec2(20, -66));
    ui->timesText->text = "00:00:00";
    // The text is a child of its strip, so the parent is kept: the strip moves with its icon and
    // text together.
    keep(ui->timesText->transform()->parent()->gameObject()->GetComponent<RectTransform>());
    ui->profitText = Readout(bar->transform(), "income", "\xF0\x9F\xAA\x99", Vec2(1, 1), Vec2(1, 1), Vec2(280, 80),
                             Vec2(-24, -24));
    ui->profitText->text = "0";
    keep(ui->profitText->transform()->parent()->gameObject()->GetComponent<RectTransform>());
    return edge;
}

// The picture covers the screen and can catch taps even at alpha 0; callers whose layer must let
// taps through switch raycastTarget off.
GameObject* FullScreen(Transform* parent, const char* name, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    Fill(go);
    Picture(go, Blank(), color);
    return go;
}

void BuildStartOverlay(Transform* canvas, UIManager* ui) {
    GameObject* overlay = FullScreen(canvas, "start", Color(0, 0, 0, 0.45f));
    // The button is the whole overlay, so a tap anywhere on it starts the battle, not just one on
    // the text.
    overlay->AddComponent<Button>()->onClick.AddListener(ui, &UIManager::ClickStart);
    GameObject* label = Child(overlay->transform(), "startText", Vec2(0.5f, 0.5f), Vec2(0.5f), Vec2(1200, 120), Vec2(0, -40));
    ui->startText = Label(label, &words::kTapToStart, 72, kGold, true);
    ui->startText->wrap = false;
    overlay->SetActive(false);
    ui->start = overlay;
}

void BuildStopOverlay(Transform* canvas, UIManager* ui) {
    GameObject* overlay = FullScreen(canvas, "stop", Color(0, 0, 0, 0.35f));
    GameObject* label = Child(overlay->transform(), "label", Vec2(0.5f), Vec2(0.5f), Vec2(900, 140), Vec2(0));
    Label(label, &words::kPaused, 96, kCream, true)->wrap = false;
    overlay->SetActive(false);
    ui->stop = overlay;
}

void BuildCameraZoom(std::vector<Ref<RectTransform>> topBar) {
    // The rig gets no parent, so it is not part of the tree that BuildBattleHud returns and does
    // not go away with it.
    GameObject* rig = GameObject::Create("BattleCamera");
    auto* zoom = rig->AddComponent<CameraMove>();
    zoom->scaleFactor = 2;
    rig->AddComponent<SelfAdaption>()->hud = std::move(topBar);
}

}  // namespace

GameObject* BuildBattleHud(UIManager* ui, std::function<float()> income) {
    // Without a UIManager nothing is built; the builders below rely on this and use `ui`
    // unchecked.
    if (!ui) return nullptr;
    ui->income = std::move(income);
    GameObject* root = GameObject::Create("BattleHud");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    canvas->matchWidthOrHeight = 0.5f;
    root->AddComponent<RectTransform>();
    Transform* t = root->transform();

    // Drawing order: the quick-pause overlay under the top bar (whose toggle lifts it), the windows on
    // their dimmer, the start overlay, the result panels on a dimmer of their own (a battle decided
    // on its first frame shows its result over the overlay, and the result takes the tap), and the
    // cover of the scene change over everything.
    BuildStopOverlay(t, ui);
    std::vector<Ref<RectTransform>> topBar = BuildTopBar(t, ui);
    GameObject* dimmer = FullScreen(t, "dimmer", Color(0, 0, 0, 0));
    // The dimmer stays active while its windows are hidden, so it must not take the taps meant for
    // the top bar and the battle.
    dimmer->GetComponent<Image>()->raycastTarget = false;
    hud::BuildMenu(dimmer->transform(), ui);
    hud::BuildSettings(dimmer->transform(), ui);
    hud::BuildHelp(dimmer->transform(), ui);
    BuildStartOverlay(t, ui);
    GameObject* results = FullScreen(t, "resultDimmer", Color(0, 0, 0, 0));
    results->GetComponent<Image>()->raycastTarget = false;
    hud::BuildWin(results->transform(), ui);
    hud::BuildLose(results->transform(), ui);
    // The cover is active and solid from the start, and taps pass through it.
    GameObject* cover = FullScreen(t, "transition", Color::Hex(0x1d1712));
    cover->GetComponent<Image>()->raycastTarget = false;
    ui->transition = cover;

    auto* ads = root->AddComponent<AdButtons>();
    // The paths repeat the names given in BuildLose and BuildWin, and both panels must exist by
    // now. After a rename the path finds nothing, and that button is left out of the advertisement
    // list without a message.
    for (const char* path : {"lose/playAgain", "win/tripleReward"})
        if (Transform* b = results->transform()->Find(path)) ads->buttons.emplace_back(b->gameObject()->GetComponent<Button>());

    BuildCameraZoom(std::move(topBar));
    return root;
}

}  // namespace qv
