#include "shell/skill_bar.h"

#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "shell/ui_manager.h"

namespace qv {

void LayOutSkillBar(UIManager& ui) {
    for (int32_t i : keys::DeployedHeroes())
        if (static_cast<size_t>(i) < ui.heroSkill.size()) ui.hero.push_back(ui.heroSkill[static_cast<size_t>(i)]);
    const DataManager* d = DataManager::_dataManager.get();
    const size_t deployed = d ? d->heroNum.size() : ui.hero.size();
    for (size_t k = 0; k < deployed; ++k) {
        if (k >= ui.hero.size() || k >= ui.pos.size()) {
            QV_LOG_WARN("skill bar: %zu heroes deployed but %zu buttons and %zu slots; the rest stay hidden", deployed,
                        ui.hero.size(), ui.pos.size());
            return;
        }
        GameObject* button = ui.hero[k].get();
        GameObject* slot = ui.pos[k].get();
        if (!button || !slot) continue;
        button->SetActive(true);
        button->transform()->position(slot->transform()->position());
    }
}

void SkillBar::Start() {
    // A battle started straight from the command line has not been through the hub, which keeps the
    // line-up in step with the keys; the line-up is the heroes whose key holds "up" either way.
    if (DataManager* d = DataManager::_dataManager.get(); d && d->heroNum.empty()) d->heroNum = keys::DeployedHeroes();
    if (UIManager* ui = GetComponent<UIManager>()) LayOutSkillBar(*ui);
    else if (UIManager* live = UIManager::uiManager.get()) LayOutSkillBar(*live);
}

}  // namespace qv
