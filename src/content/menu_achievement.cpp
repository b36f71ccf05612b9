// The achievements pop-up; its rows are the content of `achievementSr`.
#include "content/menu_parts.h"

namespace qv::content {

void BuildAchievementPopUp(Transform* canvas, MainManager* m) {
    static const hud::Words kTitle{"成就", "Achievements", "الإنجازات"};
    PopUpFrame f = MakePopUp(canvas, "achievementPanel", "achievement", Vec2(1180, 800), kTitle, kIconTrophy);
    m->achievementSr = MakeList(f.window->transform(), "achievementSr", Vec2(1080, 620), Vec2(0, -50));
    f.close->onClick.AddListener(m, &MainManager::AchievementClose);
    m->achievementPanel = f.dimmer;
    m->achievement = f.window;
}

}  // namespace qv::content
