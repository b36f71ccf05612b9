#include "battle/skill_manager.h"

namespace qv {

Ref<SkillManager> SkillManager::_skillManager;

void SkillManager::Awake() { _skillManager = this; }

void SkillManager::OnDestroy() {
    if (_skillManager.get() == this) _skillManager.reset();
}

const SkillManager& Skills() {
    static const SkillManager off;
    const SkillManager* s = SkillManager::_skillManager.get();
    return s ? *s : off;
}

}  // namespace qv
