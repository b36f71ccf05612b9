/*
 * Turns a building kind's stored level into the visible children of its model, first showing all
 * that the level reaches and then hiding those the kind's rule takes away.
 */
#include "shell/upgrade.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace qv {

void ShowDecorations(Transform* model, int level) {
    if (!model) return;
    // Level 2 shows children 0 to 3. The clamp keeps a high level within the model, and a model
    // without children gives -1, so the loop does not run.
    const int last = std::min(level + 1, static_cast<int>(model->childCount()) - 1);
    for (int i = 0; i <= last; ++i) model->GetChild(static_cast<size_t>(i))->gameObject()->SetActive(true);
}

void ApplyDecorationRule(Transform* model, territory::Kind kind, int level) {
    if (!model) return;
    std::array<int, 4> hidden{};
    const int n = territory::HiddenChildren(kind, level, hidden);
    for (int i = 0; i < n; ++i)
        if (Transform* c = model->GetChild(static_cast<size_t>(hidden[static_cast<size_t>(i)])))
            c->gameObject()->SetActive(false);
}

// Level L ends at child L + 1 and the last child is the marker, so 8 children give top level 5.
int ModelTopLevel(const Transform* model) { return model ? static_cast<int>(model->childCount()) - 3 : 0; }

void Upgrade::Start() {
    territory::Kind kind;
    if (!territory::KindOfKey(gameObject()->name, kind)) {
        QV_LOG_ERROR("territory: model \"%s\" names no building kind", gameObject()->name.c_str());
        return;
    }
    const int level = territory::ReadLevel(kind);
    ShowDecorations(transform(), level);
    ApplyDecorationRule(transform(), kind, level);
}

}  // namespace qv
