// The daily-tasks pop-up; its rows are the content of `dailySr`.
#include "content/menu_parts.h"

namespace qv::content {

void BuildDailyPopUp(Transform* canvas, MainManager* m) {
    static const hud::Words kTitle{"每日任务", "Daily Tasks", "المهام اليومية"};
    PopUpFrame f = MakePopUp(canvas, "dailyPanel", "daily", Vec2(1180, 800), kTitle, kIconScroll);
    m->dailySr = MakeList(f.window->transform(), "dailySr", Vec2(1080, 620), Vec2(0, -50));
    f.close->onClick.AddListener(m, &MainManager::DailyClose);
    m->dailyPanel = f.dimmer;
    m->daily = f.window;
}

}  // namespace qv::content
