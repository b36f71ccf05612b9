// The settings pop-up of the hub: the music, sound and vibration toggles (two overlapping image
// buttons each) and the language switch with its drop-down list.
#include "content/menu_parts.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/ui/fade_group.h"

namespace qv::content {
namespace {

// The colour arguments are the star, the field and the bar, in that order. The field is painted
// first because the other two lie on it.
std::shared_ptr<Sprite> Flag(const char* name, Color a, Color b, Color c) {
    return paint::MakeSprite(name, 120, 80, [a, b, c](paint::Canvas& k) {
        paint::RoundedRect(k, {2, 2, 116, 76}, 10, paint::Brush::Solid(b).Outline(Color::Hex(0x2b2b2b), 3));
        paint::Fill(k, paint::Star(Vec2(30, 30), 16), paint::Brush::Solid(a), {10, 10, 40, 40});
        paint::RoundedRect(k, {64, 50, 44, 12}, 6, paint::Brush::Solid(c));
    });
}

// A switch face: a pill with its knob at the right (on) or the left (off).
std::shared_ptr<Sprite> SwitchFace(bool on) {
    // Indexed by the flag itself: 0 is off and 1 is on. The reference below points into this
    // array, so painting a face also stores it, and all three rows reuse the same two sprites.
    static std::shared_ptr<Sprite> faces[2];
    auto& s = faces[on];
    if (!s)
        s = paint::MakeSprite(on ? "switch-on" : "switch-off", 160, 80, [on](paint::Canvas& c) {
            const Color top = on ? Color::Hex(0x7fdc63) : Color::Hex(0x9aa3ad);
            const Color bottom = on ? Color::Hex(0x2f9a3a) : Color::Hex(0x59606b);
            paint::RoundedRect(c, {2, 2, 156, 76}, 38, paint::Brush::Gradient(top, bottom).Outline(Color::Hex(0x262b35), 4));
            // The two knob positions mirror each other about the middle of the 160-wide face: 80 +
            // 38 = 118 and 80 - 38 = 42.
            paint::Disc(c, Vec2(on ? 118.f : 42.f, 40), 30, paint::Brush::Gradient(Color::White(), Color::Hex(0xdfe4ea)));
        });
    return s;
}

// One toggle row: its icon and name, and the two overlapping images (off below, on above).
void ToggleRow(Transform* w, const char* name, const char* icon, const hud::Words& words, float y, Ref<Button>& off,
               Ref<Button>& on) {
    GameObject* row = Node(name, w, Vec2(0.5f), Vec2(620, 100), Vec2(0, y));
    Transform* r = row->transform();
    GameObject* pic = Picture("icon", r, EmojiSprite(icon, 96), Vec2(0, 0.5f), Vec2(72), Vec2(50, 0))->gameObject();
    // The icon sits at one end of the row and the buttons at the other. Both ends go through
    // Mirrored, so they are treated alike.
    hud::Mirrored(pic);
    Text* label = WordsLabel(r, "Text", &words, 42, Vec2(0.5f), Vec2(300, 90), Vec2(-60, 0), kMenuInk);
    (void)label;
    // The order matters: both buttons have the same place and size, and the one made last lies on
    // top. The on button is therefore the one that meets the tap first.
    for (bool isOn : {false, true}) {
        Button* b = MakeButton(std::string(name) + (isOn ? "On" : "Off"), r, SwitchFace(isOn), Vec2(1, 0.5f),
                               Vec2(150, 76), Vec2(-85, 0));
        // Only the alpha tells the two states apart, since both objects stay active. Each row
        // starts out showing on, whatever setting is stored.
        b->GetComponent<Image>()->color = Color(1, 1, 1, isOn ? 1.f : 0.f);
        hud::Mirrored(b->gameObject());
        (isOn ? on : off) = b;
    }
}

}  // namespace

void BuildSettingsPopUp(Transform* canvas, MainManager* m) {
    static const hud::Words kTitle{"设置", "Settings", "الإعدادات"};
    static const hud::Words kMusic{"音乐", "Music", "الموسيقى"};
    static const hud::Words kSound{"音效", "Sound", "الصوت"};
    static const hud::Words kVibration{"震动", "Vibration", "الاهتزاز"};
    PopUpFrame f = MakePopUp(canvas, "setting", "set", Vec2(820, 780), kTitle, kIconGear);
    Transform* w = f.window->transform();
    // The flags must be set on the switch before the language button and the choices table below,
    // as both read them from it.
    auto* sw = f.window->AddComponent<LanguageSwitch>();
    m->languageSwitch = sw;
    sw->cnImg = Flag("lang-cn", Color::Hex(0xffde00), Color::Hex(0xde2910), Color::Hex(0xffde00));
    sw->enImg = Flag("lang-en", Color::White(), Color::Hex(0x012169), Color::Hex(0xc8102e));
    sw->arImg = Flag("lang-ar", Color::White(), Color::Hex(0x006c35), Color::White());
    // Rows are 100 high and placed 115 apart (200, 85, -30), which leaves a gap of 15 between
    // them.
    ToggleRow(w, "music", "\xF0\x9F\x8E\xB5", kMusic, 200, m->musicOff, m->musicOn);
    ToggleRow(w, "sound", "\xF0\x9F\x94\x8A", kSound, 85, m->soundOff, m->soundOn);
    ToggleRow(w, "vibration", "\xF0\x9F\x93\xB3", kVibration, -30, m->vibrationOff, m->vibrationOn);

    Button* lang = MakeButton("languageBtn", w, PanelLook(Look::Blue), Vec2(0.5f), Vec2(300, 110), Vec2(0, -150));
    Picture("globe", lang->transform(), EmojiSprite(kIconGlobe, 96), Vec2(0, 0.5f), Vec2(76), Vec2(60, 0));
    // The Chinese flag is just the starting picture. The switch keeps this image so that the flag
    // can be replaced.
    sw->language = Picture("language", lang->transform(), sw->cnImg, Vec2(0.5f), Vec2(114, 76), Vec2(50, 0));
    lang->onClick.AddListener(m, &MainManager::OpenLanguageSwitch);

    GameObject* list = Node("languageDropdownList", w, Vec2(0.5f), Vec2(660, 150), Vec2(0, -290));
    // The list is hidden through its fade group and stays active. Opening it takes all three
    // values: the alpha to be seen, and the two flags so that its buttons can be pressed. While
    // they are off, the invisible list does not take taps.
    auto* fade = list->AddComponent<FadeGroup>();
    fade->alpha = 0;
    fade->interactable = false;
    fade->blocksRaycasts = false;
    sw->languageDropdownList = fade;
    struct Choice {
        const char* name;
        const char* label;
        std::shared_ptr<Sprite> flag;
        void (MainManager::*pick)();
        // These point at the switch's own members, so the loop below fills those members directly.
        Ref<GameObject>* tick;
        Ref<Button>* button;
    };
    // Each row keeps one language's flag, handler and references together, so a new language is
    // one more row, a new loop count and new positions. The labels are plain text and not Words,
    // because each language is named in its own script whatever language is in use.
    const Choice choices[3] = {{"cn", "中文", sw->cnImg, &MainManager::Cn, &sw->cnShow, &sw->cn},
                               {"en", "English", sw->enImg, &MainManager::En, &sw->enShow, &sw->en},
                               {"ar", "العربية", sw->arImg, &MainManager::Ar, &sw->arShow, &sw->ar}};
    for (int i = 0; i < 3; ++i) {
        // The buttons are centred at -215, 0 and 215. Being 200 wide, they leave gaps of 15 and
        // fill 630 of the list's 660.
        Button* b = MakeButton(choices[i].name, list->transform(), PanelLook(Look::Night), Vec2(0.5f), Vec2(200, 140),
                               Vec2(-215 + i * 215.f, 0));
        Picture("flag", b->transform(), choices[i].flag, Vec2(0.5f), Vec2(90, 60), Vec2(0, 26));
        Label("name", b->transform(), choices[i].label, 34, Vec2(0.5f), Vec2(190, 50), Vec2(0, -38), kMenuCream);
        GameObject* tick = Picture("tick", b->transform(), EmojiSprite(kIconTick, 96), Vec2(1, 1), Vec2(50), Vec2(-12, -12))
                               ->gameObject();
        // Nothing here reads the language in use, so no choice is marked at first.
        tick->SetActive(false);
        *choices[i].tick = tick;
        *choices[i].button = b;
        b->onClick.AddListener(m, choices[i].pick);
    }
    f.close->onClick.AddListener(m, &MainManager::SetClose);
    // The manager receives the window only; the dimmer is not handed over.
    m->set = f.window;
}

}  // namespace qv::content
