// The reward panels (diamonds, hero shards, building shards) and the diamond overlay, whose icons
// fly one by one into the diamond counter.
#include <cmath>
#include <string>

#include "content/menu_parts.h"

namespace qv::content {
namespace {

const hud::Words kReward{"恭喜获得", "Reward", "مكافأة"};
const hud::Words kOk{"确定", "OK", "حسناً"};

// A panel: its background fades in (alpha 220/255) while the window scales in from 0.
Image* RewardPanel(Transform* canvas, const std::string& name, const std::string& windowName, const char* icon,
                   Ref<GameObject>& window, Ref<Text>& amount, MainManager* m, void (MainManager::*close)()) {
    // The background starts fully clear and fills the canvas. It is also the parent of the window,
    // so its active state governs the whole panel.
    Image* bg = FullPicture(name, canvas, WhiteSprite(), Color(0.05f, 0.04f, 0.1f, 0));
    // AddImage leaves images out of hit testing. Turning it back on lets the background catch taps
    // that would otherwise reach the screens behind the open panel.
    bg->raycastTarget = true;
    GameObject* w = Node(windowName, bg->transform(), Vec2(0.5f), Vec2(720, 600));
    AddImage(w, PanelLook(Look::Parchment));
    // Title, glow, icon, amount and button are all children of this window, so this one scale
    // hides and reveals them together.
    w->transform()->localScale(Vec3(0));
    Transform* t = w->transform();
    GameObject* ribbon = Node("title", t, Vec2(0.5f, 1), Vec2(520, 104), Vec2(0, -6));
    AddImage(ribbon, PanelLook(Look::Wood));
    WordsLabel(ribbon->transform(), "Text", &kReward, 50, Vec2(0.5f), Vec2(500, 96), Vec2(0), kMenuCream);
    // Made before the icon at the same spot, so the 300-unit star shows as a halo behind the
    // 200-unit picture.
    Picture("glow", t, EmojiSprite(kIconStar, 256), Vec2(0.5f), Vec2(300), Vec2(0, 40))->color = Color(1, 1, 1, 0.5f);
    Picture("icon", t, EmojiSprite(icon, 256), Vec2(0.5f), Vec2(200), Vec2(0, 40));
    // Left empty on purpose: the caller keeps the label through the reference and the number is
    // written when a reward is given.
    amount = Label("num", t, "", 64, Vec2(0.5f), Vec2(400, 80), Vec2(0, -110), kMenuInk);
    Button* ok = hud::TextButton(t, "close", kOk, Vec2(0.5f, 0), Vec2(0, 80), Vec2(280, 110), PanelLook(Look::Green));
    ok->onClick.AddListener(m, close);
    window = w;
    bg->gameObject()->SetActive(false);
    return bg;
}

}  // namespace

void BuildRewardPanels(Transform* canvas, MainManager* m) {
    // Each call fills three members: the background is returned, while the window and the number
    // label go out through references. The close handler must belong to the same reward as those
    // members.
    m->_oddRewardPanelImg = RewardPanel(canvas, "oddRewardPanel", "oddReward", kIconDiamond, m->oddReward,
                                        m->oddRewardNum, m, &MainManager::OddRewardClose);
    m->_evenRewardPanelImg = RewardPanel(canvas, "evenRewardPanel", "evenReward", "\xF0\x9F\xA7\xA9", m->evenReward,
                                         m->evenRewardNum, m, &MainManager::EvenRewardClose);
    m->_buildImg = RewardPanel(canvas, "buildRewardPanel", "buildReward", "\xF0\x9F\xA7\xB1", m->buildReward,
                               m->buildRewardNum, m, &MainManager::BuildRewardClose);

    // The diamond overlay: a ring of diamonds that scales in, then flies into the counter.
    GameObject* panel = FullPicture("panel", canvas, WhiteSprite(), Color(0, 0, 0, 0.45f))->gameObject();
    Picture("glow", panel->transform(), EmojiSprite(kIconStar, 256), Vec2(0.5f), Vec2(420))->color = Color(1, 1, 1, 0.6f);
    constexpr int kIcons = 8;
    for (int i = 0; i < kIcons; ++i) {
        // An eighth of a turn per icon, starting at the right. For i = 2 the angle is about 1.571,
        // which puts the diamond at (0, 190), straight above the centre.
        const float a = 6.2831853f * i / kIcons;
        Image* d = Picture("dis" + std::to_string(i), panel->transform(), EmojiSprite(kIconDiamond, 128), Vec2(0.5f),
                           Vec2(96), Vec2(std::cos(a) * 190, std::sin(a) * 190));
        // Stored in angle order, so neighbours in the list are neighbours on the ring.
        m->dis.push_back(d->gameObject());
    }
    Picture("diamond", panel->transform(), EmojiSprite(kIconDiamond, 256), Vec2(0.5f), Vec2(220));
    // Both the zero scale and the inactive state have to be undone before the overlay can be seen.
    // The scale also covers the dark backdrop, because that image is on the panel itself.
    panel->transform()->localScale(Vec3(0));
    panel->SetActive(false);
    m->panel = panel;
}

}  // namespace qv::content
