// The home screen: the castle, the battle button and the current level, the pop-up buttons with their
// tips, the idle-income chest, the settings button and the soldiers who parade while it is on view.
#include <string>

#include "content/menu_parts.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "shell/stretch.h"

namespace qv::content {
namespace {

const hud::Words kBattle{"开始战斗", "BATTLE", "معركة"};
const hud::Words kAchievements{"成就", "Achievements", "الإنجازات"};
const hud::Words kDaily{"每日任务", "Daily", "اليومية"};
const hud::Words kSign{"签到", "Sign-in", "الدخول"};
const hud::Words kIncome{"挂机收益", "Income", "الدخل"};

// The picture is painted on the first call and kept in the static, so both tips share one sprite.
std::shared_ptr<Sprite> Dot() {
    static auto s = paint::MakeSprite("menu-tip", 40, 40, [](paint::Canvas& c) {
        paint::Disc(c, Vec2(20), 17, paint::Brush::Gradient(Color::Hex(0xff6b5a), Color::Hex(0xc0241a))
                                         .Outline(Color::White(), 4));
    });
    return s;
}

// Hangs a small red badge on the button's top right corner, moved 14 units inwards on both axes.
// It starts hidden, and the returned object is what the hub keeps in order to show or hide it.
GameObject* Tip(Transform* button) {
    Image* tip = Picture("tip", button, Dot(), Vec2(1, 1), Vec2(40), Vec2(-14, -14));
    tip->gameObject()->SetActive(false);
    return tip->gameObject();
}

// A round button of the home screen's side columns with its name below it.
Button* SideButton(Transform* home, const std::string& name, const char* icon, const hud::Words& words, Vec2 anchor,
                   Vec2 pos, MainManager* m, void (MainManager::*open)()) {
    // `open` is a pointer to a member of MainManager, so one helper can serve buttons that open
    // different pop-ups.
    Button* b = MakeButton(name, home, PanelLook(Look::Blue), anchor, Vec2(132), pos);
    Picture("icon", b->transform(), EmojiSprite(icon, 128), Vec2(0.5f), Vec2(92), Vec2(0, 8));
    // The name is centred 22 below the button's bottom edge and is 40 high, so it covers 2 to 42
    // below it. The columns place buttons 180 apart and each is 132 high, which leaves a gap of
    // 48; a taller label would run into the next button.
    WordsLabel(b->transform(), "Text", &words, 28, Vec2(0.5f, 0), Vec2(220, 40), Vec2(0, -22), kMenuInk);
    b->onClick.AddListener(m, open);
    return b;
}

}  // namespace

void BuildHome(Transform* home, MainManager* m) {
    Picture("castle", home, EmojiSprite(kIconCastle, 256), Vec2(0.5f), Vec2(380), Vec2(0, 150));
    GameObject* army = Node("generateSoldiers", home, Vec2(0.5f), Vec2(1100, 140), Vec2(0, 10));
    // The middle is left free: the inner pair stands 600 apart. As i % 3 is 0 for 0 and 3, the
    // outer two are helmets at height 10 and the inner two are horses at height -10.
    const float xs[4] = {-440, -300, 300, 440};
    for (int i = 0; i < 4; ++i)
        Picture("soldier" + std::to_string(i), army->transform(), EmojiSprite(i % 3 ? kIconHorse : kIconHelmet, 128),
                Vec2(0.5f), Vec2(110), Vec2(xs[i], i % 3 ? -10.f : 10.f));
    m->generateSoldiers = army;

    GameObject* ribbon = Node("levelText", home, Vec2(0.5f, 0), Vec2(400, 78), Vec2(0, 392));
    AddImage(ribbon, PanelLook(Look::Wood));
    // Null words make this a text that code fills in, so the ribbon stays blank until something
    // writes to levelTx.
    m->levelTx = WordsLabel(ribbon->transform(), "levelTx", nullptr, 44, Vec2(0.5f), Vec2(380, 74), Vec2(0), kMenuCream);
    m->levelText = ribbon;

    // The battle button; the hub finds it by its path and attaches StartGame.
    Button* battle = MakeButton("battle", home, PanelLook(Look::Gold), Vec2(0.5f, 0), Vec2(440, 150), Vec2(0, 262));
    Picture("icon", battle->transform(), EmojiSprite(kIconSwords, 128), Vec2(0, 0.5f), Vec2(100), Vec2(80, 0));
    WordsLabel(battle->transform(), "Text", &kBattle, 56, Vec2(0.5f), Vec2(300, 120), Vec2(45, 0), kMenuInk);
    // The label asks for mirroring inside WordsLabel, but the icon has to be registered here, or
    // it would stay on the left under the text when the language reads right to left.
    hud::Mirrored(battle->transform()->Find("icon")->gameObject());
    Button* set = MakeButton("set", home, PanelLook(Look::Slate), Vec2(1, 1), Vec2(110), Vec2(-80, -70));
    Picture("icon", set->transform(), EmojiSprite(kIconGear, 128), Vec2(0.5f), Vec2(78));

    Button* achievement = SideButton(home, "achievementBtn", kIconTrophy, kAchievements, Vec2(0, 0.5f),
                                     Vec2(130, 240), m, &MainManager::Achievement);
    m->achievementBtnTip = Tip(achievement->transform());
    Button* daily = SideButton(home, "dailyBtn", kIconScroll, kDaily, Vec2(0, 0.5f), Vec2(130, 60), m, &MainManager::Daily);
    // The daily tip is also switched off from outside the hub, through the hideDailyTip link set
    // up in menu_progress.cpp.
    m->dailyBtnTip = Tip(daily->transform());
    SideButton(home, "signBtn", kIconCalendar, kSign, Vec2(0, 0.5f), Vec2(130, -120), m, &MainManager::Sign);

    // The idle-income chest: it pulses, and shows more treasure as the pot fills.
    Button* chest = MakeButton("incomeBtn", home, PanelLook(Look::Night), Vec2(1, 0.5f), Vec2(190), Vec2(-130, 40));
    GameObject* box = Picture("chest", chest->transform(), EmojiSprite(kIconChest, 256), Vec2(0.5f), Vec2(130), Vec2(0, 12))
                          ->gameObject();
    // Stretch goes on the inner picture and not on the button, so the label and the two treasure
    // pictures, which are its siblings, are not children of the object it acts on.
    box->AddComponent<Stretch>();
    m->img = Picture("img", chest->transform(), EmojiSprite(kIconDiamond, 96), Vec2(0.5f), Vec2(54), Vec2(-50, 56))
                 ->gameObject();
    m->imgs = Picture("imgs", chest->transform(), EmojiSprite(kIconCoin, 96), Vec2(0.5f), Vec2(54), Vec2(50, 56))
                  ->gameObject();
    // Both treasures start hidden; the hub holds them as img and imgs so that it can show them
    // later.
    m->img->SetActive(false);
    m->imgs->SetActive(false);
    WordsLabel(chest->transform(), "Text", &kIncome, 30, Vec2(0.5f, 0), Vec2(190, 44), Vec2(0, 6), kMenuCream);
    chest->onClick.AddListener(m, &MainManager::Income);
}

}  // namespace qv::content
