#include "battle/progress_bar.h"

#include <cmath>

#include "battle/click_manager.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "shell/ui_manager.h"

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
    if (UIManager* ui = UIManager::uiManager.get()) ui->totalNum = ui->redNum + ui->yellowNum + ui->blueNum + ui->greenNum;
    Bar();
}

void ProgressBar::Bar() {
    UIManager* ui = UIManager::uiManager.get();
    if (!ui) return;
    const float target = TargetLength(gameObject()->name, ui->redNum, ui->yellowNum, ui->greenNum, ui->totalNum);
    if (!std::isfinite(target)) {
        QV_LOG_WARN("strength bar \"%s\": no team owns a building (total %g); length kept", gameObject()->name.c_str(),
                    static_cast<double>(ui->totalNum));
        return;
    }
    move_.Kill();
    Ref<RectTransform> r = rect;
    move_ = Tweens::Float(this, width, target, 1.f, [r](float len) {
        if (RectTransform* t = r.get()) t->sizeDelta(Vec2(len, kHeight));
    });
    width = target;
    if (width != 0) return;
    if (ClickManager* cm = ClickManager::_ClickManager.get())
        if (auto* list = cm->TeamList(gameObject()->name)) list->clear();
    gameObject()->SetActive(false);
}

void RedrawStrengthBar() {
    UIManager* ui = UIManager::uiManager.get();
    if (!ui) return;
    for (ProgressBar* segment : {ui->red.get(), ui->green.get(), ui->yellow.get()})
        if (segment) segment->Bar();
}

}  // namespace qv
