// The battle HUD's windows: pause menu, settings with the language switch, help, win and lose.
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/battle_hud_parts.h"
#include "shell/battle_hud_texts.h"
#include "shell/hud_look.h"
#include "shell/language_switch.h"
#include "shell/ui_manager.h"

namespace qv::hud {
namespace {

// Each pair holds the upper and lower colour of a button's pill; kGreenTop also colours the "on"
// icons in the settings.
const Color kGreenTop = Color::Hex(0x7cc55a), kGreenBottom = Color::Hex(0x3f8f2f);
const Color kBlueTop = Color::Hex(0x6aa6f0), kBlueBottom = Color::Hex(0x2f63b8);
const Color kOrangeTop = Color::Hex(0xf5b04a), kOrangeBottom = Color::Hex(0xc8741c);
const Color kVictory = Color::Hex(0xb8860b), kDefeatRed = Color::Hex(0xb03a2e);

std::shared_ptr<Sprite> Green() { return PillSprite(kGreenTop, kGreenBottom); }
std::shared_ptr<Sprite> Blue() { return PillSprite(kBlueTop, kBlueBottom); }
std::shared_ptr<Sprite> Orange() { return PillSprite(kOrangeTop, kOrangeBottom); }

template <class F>
Button* Bind(Button* b, UIManager* ui, F method) {
    // The button is handed back so that a call can wrap its creation and still keep it, as
    // BuildHelp does for its two buttons.
    b->onClick.AddListener(ui, method);
    return b;
}

// A row of a window: its label at the start of the line and its value at the end; both span the
// row, so right-to-left text swaps their sides.
Text* Row(Transform* window, const char* name, const Words& words, float y, float width) {
    // `y` is the row's middle, measured from the window's top edge. The height of 52 equals the
    // step between the result rows (-222, -274), so neighbours touch without overlapping.
    GameObject* row = Child(window, name, Vec2(0.5f, 1), Vec2(0.5f), Vec2(width, 52), Vec2(0, y));
    GameObject* label = GameObject::Create("label", row->transform());
    Fill(label);
    Text* l = Label(label, &words, 36);
    l->alignment = TextAnchor::MiddleLeft;
    l->wrap = false;
    GameObject* value = GameObject::Create("value", row->transform());
    Fill(value);
    Text* v = Label(value, nullptr, 38, kInk, true);
    v->alignment = TextAnchor::MiddleRight;
    v->wrap = false;
    v->text = "0";
    // The value's text is returned, not the row, because the caller stores it in a UIManager field
    // to be filled in later.
    return v;
}

// One toggle of the settings: the label, then the two overlapping image buttons (off below, on above).
void ToggleRow(Transform* window, const Words& words, float y, const char* onIcon, const char* offIcon,
               Ref<Button>& off, Ref<Button>& on) {
    // The row is named by its English label whatever the language, so changing that word also
    // changes the object's name.
    GameObject* row = Child(window, words.en, Vec2(0.5f, 1), Vec2(0.5f), Vec2(600, 100), Vec2(0, y));
    GameObject* label = GameObject::Create("label", row->transform());
    Fill(label);
    Text* l = Label(label, &words, 40);
    l->alignment = TextAnchor::MiddleLeft;
    l->wrap = false;
    GameObject* offObj = Child(row->transform(), "off", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(96), Vec2(0));
    // The off picture starts at alpha 0 and the on picture at full strength, so a newly built row
    // looks switched on. Both buttons fill the same square; the on button is created second and
    // therefore lies on top.
    Picture(offObj, IconSprite(offIcon, Color::Hex(0x9a9a9a)), Color(1, 1, 1, 0));
    off = offObj->AddComponent<Button>();
    // Both buttons are mirrored alike: if only one were, they would part to opposite ends of the
    // row in a right-to-left language.
    Mirrored(offObj);
    GameObject* onObj = Child(row->transform(), "on", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(96), Vec2(0));
    Picture(onObj, IconSprite(onIcon, kGreenTop));
    on = onObj->AddComponent<Button>();
    Mirrored(onObj);
}

void LanguageRow(Transform* window, UIManager* ui) {
    // Continues the toggle rows' step of 100 from -370. The row reaches from 420 to 520 below the
    // window's top, which leaves 80 of the window's 600.
    GameObject* row = Child(window, "languageRow", Vec2(0.5f, 1), Vec2(0.5f), Vec2(600, 100), Vec2(0, -470));
    auto* sw = row->AddComponent<LanguageSwitch>();
    ui->languageSwitch = sw;
    GameObject* label = GameObject::Create("label", row->transform());
    Fill(label);
    Text* l = Label(label, &words::kLanguage, 40);
    l->alignment = TextAnchor::MiddleLeft;
    l->wrap = false;

    // Each language is written in its own script, so a player can find it whatever language is
    // set. The same three sprites serve the row's current picture and the list's choices.
    sw->cnImg = LanguageSprite("中文", false);
    sw->enImg = LanguageSprite("English", false);
    sw->arImg = LanguageSprite("العربية", true);
    GameObject* current = Child(row->transform(), "language", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(240, 80), Vec2(0));
    // The row starts with the Chinese picture, whichever language is stored.
    sw->language = Picture(current, sw->cnImg);
    Bind(current->AddComponent<Button>(), ui, &UIManager::OpenLanguageSwitch);
    Mirrored(current);

    // The drop-down opens beside the window, next to the language row, so it hides none of the toggles.
    GameObject* list = Child(window, "languageDropdownList", Vec2(1, 1), Vec2(0, 1), Vec2(300, 300), Vec2(16, -300));
    // The list hangs from the window's upper right corner, 16 away from the side. It spans 300 to
    // 600 below the top and so ends level with the window's bottom edge. Mirroring takes it to the
    // other side together with the button that opens it.
    Mirrored(list);
    Picture(list, WindowSprite(), Color::White(), true);
    auto* group = list->AddComponent<FadeGroup>();
    // The closed list stays an active object: alpha 0 hides it, and blocksRaycasts must be off
    // too, or the unseen choices would still take taps. Opening it needs both values changed.
    group->alpha = 0;
    group->blocksRaycasts = false;
    sw->languageDropdownList = group;
    // `button` and `tick` point at the switch's own fields, so the loop below fills those
    // directly. The table is needed only while the list is being built.
    struct Choice {
        const char* name;
        std::shared_ptr<Sprite> look;
        Ref<Button>* button;
        Ref<GameObject>* tick;
    };
    const Choice choices[3] = {{"cn", sw->cnImg, &sw->cn, &sw->cnShow},
                               {"en", sw->enImg, &sw->en, &sw->enShow},
                               {"ar", sw->arImg, &sw->ar, &sw->arShow}};
    // Choices 76 high at steps of 95 have their middles at 55, 150 and 245. They cover 17 to 283
    // of the list's 300, with gaps of 19 and equal margins above and below.
    float y = -55;
    for (const Choice& c : choices) {
        // The shift of 18 to the left makes room for the tick: in the list's width of 300 the
        // choice runs from 22 to 242, and the tick, 4 further on, from 246 to 290.
        GameObject* b = Child(list->transform(), c.name, Vec2(0.5f, 1), Vec2(0.5f), Vec2(220, 76), Vec2(-18, y));
        Picture(b, c.look);
        *c.button = b->AddComponent<Button>();
        GameObject* tick = Child(b->transform(), c.name + std::string("Show"), Vec2(1, 0.5f), Vec2(0, 0.5f), Vec2(44),
                                 Vec2(4, 0));
        Picture(tick, EmojiSprite("\xE2\x9C\x85", 64))->raycastTarget = false;
        *c.tick = tick;
        y -= 95;
    }
}

}  // namespace

// A window is built in the pose from which it opens: a sliding one 1500 above the middle, any
// other in place at scale 0. Activating it is therefore not enough to make it visible; it must
// also be moved to the middle or scaled up to 1. The flag given here has to match the way
// UIManager opens the window.
GameObject* Window(Transform* dimmer, const char* name, Vec2 size, bool slides) {
    GameObject* w = Child(dimmer, name, Vec2(0.5f), Vec2(0.5f), size, Vec2(0, slides ? 1500.f : 0.f));
    Picture(w, WindowSprite(), Color::White(), true);
    if (!slides) w->transform()->localScale(Vec3(0));
    w->SetActive(false);
    return w;
}

void Title(GameObject* window, const Words& words, Color color) {
    GameObject* title = Child(window->transform(), "title", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(800, 100), Vec2(0, -24));
    Label(title, &words, 64, color, true)->wrap = false;
}

// The cross is centred 16 inside the corner and is 84 wide, so it sticks out by 26 at the top and
// the side. It comes back without a handler; each caller binds its own window's close method.
Button* CloseCross(GameObject* window) {
    GameObject* x = Child(window->transform(), "close", Vec2(1, 1), Vec2(0.5f), Vec2(84), Vec2(-16, -16));
    Picture(x, IconSprite("\xE2\x9C\x96\xEF\xB8\x8F", Color::Hex(0xd9534f)));
    Mirrored(x);
    return x->AddComponent<Button>();
}

// The four buttons stand 110 apart and are 96 high, which leaves gaps of 14; a fifth at the same
// step would need a taller window.
void BuildMenu(Transform* dimmer, UIManager* ui) {
    GameObject* w = Window(dimmer, "menu", Vec2(640, 620), true);
    Title(w, words::kPaused, kInk);
    Transform* t = w->transform();
    Bind(TextButton(t, "resume", words::kResume, Vec2(0.5f, 1), Vec2(0, -200), Vec2(440, 96), Green()), ui,
         &UIManager::MenuClose);
    Bind(TextButton(t, "settings", words::kSettings, Vec2(0.5f, 1), Vec2(0, -310), Vec2(440, 96), Blue()), ui,
         &UIManager::Set);
    Bind(TextButton(t, "levels", words::kLevels, Vec2(0.5f, 1), Vec2(0, -420), Vec2(440, 96), Blue()), ui,
         &UIManager::LevelSelect);
    // NextStep is bound in three places: here, to "next" in the win panel and to "mainMenu" in the
    // lose panel. A change to that handler reaches all three.
    Bind(TextButton(t, "mainMenu", words::kMainMenu, Vec2(0.5f, 1), Vec2(0, -530), Vec2(440, 96), Orange()), ui,
         &UIManager::NextStep);
    ui->menu = w;
}

void BuildSettings(Transform* dimmer, UIManager* ui) {
    GameObject* w = Window(dimmer, "set", Vec2(760, 600), false);
    Title(w, words::kSettings, kInk);
    Transform* t = w->transform();
    // Mind the argument order: the on icon comes before the off icon, but the off field before the
    // on field. ToggleRow only stores the buttons in these fields and binds no handler to them.
    // The rows are 100 high and 100 apart, so they touch without overlapping.
    ToggleRow(t, words::kMusic, -170, "\xF0\x9F\x8E\xB5", "\xF0\x9F\x94\x87", ui->musicOff, ui->musicOn);
    ToggleRow(t, words::kSound, -270, "\xF0\x9F\x94\x8A", "\xF0\x9F\x94\x88", ui->soundOff, ui->soundOn);
    ToggleRow(t, words::kVibration, -370, "\xF0\x9F\x93\xB3", "\xF0\x9F\x93\xB4", ui->vibrationOff, ui->vibrationOn);
    Bind(CloseCross(w), ui, &UIManager::SetClose);
    LanguageRow(t, ui);
    ui->set = w;
}

void BuildHelp(Transform* dimmer, UIManager* ui) {
    GameObject* w = Window(dimmer, "howToPlay", Vec2(1080, 640), false);
    static const char* const kIcons[3] = {"\xF0\x9F\x91\x86", "\xE2\x9A\x94\xEF\xB8\x8F", "\xE2\x9A\xA1"};
    // The pages come first: the help turns them by child index.
    for (int i = 0; i < 3; ++i) {
        // A page is 360 high and sits 10 above the middle of the 640 window, so its top is 130
        // below the window's top. The title ends at 124, just clear of it.
        GameObject* page = Child(w->transform(), "page" + std::to_string(i), Vec2(0.5f), Vec2(0.5f), Vec2(960, 360),
                                 Vec2(0, 10));
        GameObject* icon = Child(page->transform(), "icon", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(140), Vec2(0, 0));
        Picture(icon, EmojiSprite(kIcons[i], 128))->raycastTarget = false;
        GameObject* text = Child(page->transform(), "text", Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(900, 200), Vec2(0, 0));
        Label(text, &words::kHelp[i], 38);
        // Only the first page starts active; the pages share one place, so two active at once
        // would be drawn over each other.
        page->SetActive(i == 0);
    }
    // The title and the buttons must stay below the loop: as earlier children they would shift the
    // pages' indices.
    Title(w, words::kHowToPlay, kInk);
    Transform* t = w->transform();
    Button* next = Bind(TextButton(t, "helpNext", words::kNext, Vec2(0.5f, 0), Vec2(0, 80), Vec2(360, 96), Blue()), ui,
                        &UIManager::HelpNext);
    Button* ok = Bind(TextButton(t, "helpOk", words::kOk, Vec2(0.5f, 0), Vec2(0, 80), Vec2(360, 96), Green()), ui,
                      &UIManager::HelpClose);
    // "helpOk" takes the same place as "helpNext", so one of them has to be inactive at any time.
    // The help opens on its first page, where the next button is the one needed.
    ok->gameObject()->SetActive(false);
    // The objects are stored, not the buttons, because it is whole objects that get switched on
    // and off here.
    ui->helpNext = next->gameObject();
    ui->helpOk = ok->gameObject();
    ui->howToPlay = w;
}

void BuildWin(Transform* dimmer, UIManager* ui) {
    GameObject* w = Window(dimmer, "win", Vec2(960, 800), true);
    Title(w, words::kVictory, kVictory);
    Transform* t = w->transform();

    GameObject* badge = Child(t, "breaks", Vec2(0.5f, 1), Vec2(0.5f), Vec2(700, 64), Vec2(0, -150));
    Picture(badge, PillSprite(Color::Hex(0xffd966), Color::Hex(0xe0a526)), Color::White(), true);
    GameObject* badgeText = GameObject::Create("Text", badge->transform());
    Fill(badgeText);
    Label(badgeText, &words::kNewRecord, 36, kInk, true)->wrap = false;
    // The badge and the plain line below share one position and both start inactive. The result
    // must show no more than one of them, or their texts would overlap.
    badge->SetActive(false);
    ui->breaks = badge;
    GameObject* plain = Child(t, "noBreaks", Vec2(0.5f, 1), Vec2(0.5f), Vec2(700, 64), Vec2(0, -150));
    GameObject* plainText = GameObject::Create("Text", plain->transform());
    Fill(plainText);
    Label(plainText, &words::kNoRecord, 34, Color::Hex(0x7a6a55))->wrap = false;
    plain->SetActive(false);
    ui->noBreaks = plain;

    const float width = 760;
    // The six figures follow at steps of 52, the row height. The reward comes 70 after the last
    // one, which sets it off by a gap of 18.
    ui->timerText = Row(t, "clearTime", words::kClearTime, -222, width);
    ui->recordText = Row(t, "masterRecord", words::kMasterRecord, -274, width);
    ui->defeatedSoldierText = Row(t, "defeated", words::kDefeated, -326, width);
    ui->lostSoldierText = Row(t, "lostSoldiers", words::kLostSoldiers, -378, width);
    ui->occupiedBuildingsText = Row(t, "captured", words::kCaptured, -430, width);
    ui->lostBuildingsText = Row(t, "lostBuildings", words::kLostBuildings, -482, width);
    ui->rewardText = Row(t, "reward", words::kReward, -552, width);
    // The value's rectangle spans the whole row, so the gem at its centre lies between the label
    // at one end and the amount at the other, in either reading direction. As a child of the text
    // it also follows any move of the amount.
    GameObject* gem = Child(ui->rewardText->transform(), "diamond", Vec2(0.5f), Vec2(0.5f), Vec2(60), Vec2(0));
    Picture(gem, EmojiSprite("\xF0\x9F\x92\x8E", 64))->raycastTarget = false;

    // The row reads in the language's direction: the next step comes last, on the right or on the left.
    Button* levels = TextButton(t, "levels", words::kLevels, Vec2(0.5f, 0), Vec2(-300, 84), Vec2(260, 100), Blue());
    Bind(levels, ui, &UIManager::LevelSelect);
    // Mirroring turns the x of -300 into 300 and that of "next" into -300, so the two swap sides.
    // Both need the call, or they would land on each other. The middle button stands at 0 and has
    // no side to change.
    Mirrored(levels->gameObject());
    Button* triple = TextButton(t, "tripleReward", words::kTriple, Vec2(0.5f, 0), Vec2(0, 84), Vec2(300, 100), Orange(),
                                &words::kNotReady);
    // This button's name and the window's name form the path "win/tripleReward", by which
    // BuildBattleHud finds it.
    Bind(triple, ui, &UIManager::TripleReward);
    Button* next = TextButton(t, "next", words::kNext, Vec2(0.5f, 0), Vec2(300, 84), Vec2(260, 100), Green());
    Bind(next, ui, &UIManager::NextStep);
    Mirrored(next->gameObject());
    Bind(CloseCross(w), ui, &UIManager::WinClose);
    ui->win = w;
}

void BuildLose(Transform* dimmer, UIManager* ui) {
    GameObject* w = Window(dimmer, "lose", Vec2(900, 560), true);
    Title(w, words::kDefeat, kDefeatRed);
    Transform* t = w->transform();
    GameObject* line = Child(t, "line", Vec2(0.5f, 1), Vec2(0.5f), Vec2(780, 120), Vec2(0, -200));
    // Wrapping is left as Label sets it, unlike in the titles: this is a longer line, in a box 780
    // wide and 120 high.
    Label(line, &words::kDefeatLine, 38);
    Button* levels = TextButton(t, "levels", words::kLevels, Vec2(0.5f, 0), Vec2(-280, 90), Vec2(250, 100), Blue());
    Bind(levels, ui, &UIManager::LevelSelect);
    // As in the win panel, the outer two buttons swap sides and the middle one stays. "playAgain"
    // is also looked up by its path, so its name must be kept.
    Mirrored(levels->gameObject());
    Button* again = TextButton(t, "playAgain", words::kPlayAgain, Vec2(0.5f, 0), Vec2(0, 90), Vec2(280, 100), Orange(),
                               &words::kNotReady);
    Bind(again, ui, &UIManager::PlayAgain);
    Button* home = TextButton(t, "mainMenu", words::kMainMenu, Vec2(0.5f, 0), Vec2(280, 90), Vec2(250, 100), Green());
    Bind(home, ui, &UIManager::NextStep);
    Mirrored(home->gameObject());
    // The cross has a handler of its own, apart from those of the three buttons, so closing the
    // panel can act differently from choosing one of them.
    Bind(CloseCross(w), ui, &UIManager::LoseClose);
    ui->lose = w;
}

}  // namespace qv::hud
