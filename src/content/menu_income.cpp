// The idle-income pop-up: the amount in the pot, collect, and collect three times after an
// advertisement (its first child is the not-ready mark).
#include "content/menu_parts.h"

namespace qv::content {

void BuildIncomePopUp(Transform* canvas, MainManager* m) {
    // These are static because their addresses are passed on, as with &kNotReady below and &title
    // inside MakePopUp, and a pointer must stay valid after this builder returns.
    static const hud::Words kTitle{"挂机收益", "Idle Income", "دخل الخمول"};
    static const hud::Words kGet{"领取", "Collect", "استلام"};
    static const hud::Words kThree{"三倍领取", "Collect x3", "استلام ×3"};
    static const hud::Words kNotReady{"广告未就绪", "No ad ready", "لا يوجد إعلان"};
    PopUpFrame f = MakePopUp(canvas, "incomePanel", "income", Vec2(900, 640), kTitle, kIconChest);
    Transform* w = f.window->transform();
    GameObject* box = Node("amount", w, Vec2(0.5f), Vec2(520, 170), Vec2(0, 40));
    AddImage(box, PanelLook(Look::Night));
    Picture("icon", box->transform(), EmojiSprite(kIconDiamond, 128), Vec2(0, 0.5f), Vec2(120), Vec2(100, 0));
    // The zero is a placeholder until the hub writes the real amount through its t field.
    m->t = Label("t", box->transform(), "0", 80, Vec2(0.5f), Vec2(300, 150), Vec2(60, 0), kMenuCream);
    m->get = hud::TextButton(w, "get", kGet, Vec2(0.5f, 0), Vec2(-200, 110), Vec2(320, 120), PanelLook(Look::Green));
    m->threeGet =
        hud::TextButton(w, "threeGet", kThree, Vec2(0.5f, 0), Vec2(200, 110), Vec2(320, 120), PanelLook(Look::Gold), &kNotReady);
    m->get->onClick.AddListener(m, &MainManager::GetIncome);
    m->threeGet->onClick.AddListener(m, &MainManager::ThreeGetIncome);
    f.close->onClick.AddListener(m, &MainManager::IncomeClose);
    // The hub needs both parts: the dimmer is inactive and the window inside it has scale 0, so
    // opening the pop-up means activating the first and scaling up the second.
    m->incomePanel = f.dimmer;
    m->income = f.window;
}

}  // namespace qv::content
