#include "battle/progress_bar.h"

#include <cmath>

#include "battle/click_manager.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace qv {

float ProgressBar::TargetLength(const std::string& name, float red, float yellow, float green, float total) {
    const float unit = kLength / total;
    if (name == "blue") return total * unit;
    if (name == "red") return unit * (red + yellow + green);
    if (name == "green") return unit * (yellow + green);
    if (name == "yellow") return unit * yellow;
    return 0;
}

void ProgressBar::Start() {
    rect = GetComponent<RectTransform>();
    if (RectTransform* r = rect.get()) width = r->sizeDelta().x;
    // The HUD sums the strengths on its first frame too; summing here as well keeps the first
    // computation right whichever of the two starts first.
    if (ClickManager* cm = ClickManager::_ClickManager.get()) cm->totalNum = cm->SumStrengths();
    Bar();
}

void ProgressBar::Bar() {
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm) return;
    const float target = TargetLength(gameObject()->name, cm->SideOf(Team::red).strength,
                                      cm->SideOf(Team::yellow).strength, cm->SideOf(Team::green).strength, cm->totalNum);
    if (!std::isfinite(target)) {
        QV_LOG_WARN("strength bar \"%s\": no team owns a building (total %g); length kept", gameObject()->name.c_str(),
                    static_cast<double>(cm->totalNum));
        return;
    }
    move_.Kill();
    Ref<RectTransform> r = rect;
    move_ = Tweens::Float(this, width, target, 1.f, [r](float len) {
        if (RectTransform* t = r.get()) t->sizeDelta(Vec2(len, kHeight));
    });
    width = target;
    // An empty segment hides; its team's troops still on the road stay theirs, to arrive, be shot or
    // be struck, so a battle is never decided while an army walks.
    if (width == 0) gameObject()->SetActive(false);
}

void RedrawStrengthBar() {
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm) return;
    for (Team team : {Team::red, Team::green, Team::yellow})
        if (ProgressBar* segment = cm->SideOf(team).segment.get()) segment->Bar();
}

}  // namespace qv
