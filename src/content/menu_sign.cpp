// The sign-in pop-up; its calendar days are the content of `signSr`.
#include "content/menu_parts.h"

namespace qv::content {

void BuildSignPopUp(Transform* canvas, MainManager* m) {
    static const hud::Words kTitle{"每日签到", "Daily Sign-in", "تسجيل الدخول اليومي"};
    PopUpFrame f = MakePopUp(canvas, "signPanel", "sign", Vec2(1180, 800), kTitle, kIconCalendar);
    m->signSr = MakeList(f.window->transform(), "signSr", Vec2(1080, 620), Vec2(0, -50));
    f.close->onClick.AddListener(m, &MainManager::SignClose);
    m->signPanel = f.dimmer;
    m->sign = f.window;
}

}  // namespace qv::content
