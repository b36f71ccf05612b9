/*
 * Compares the building's layer and level with the last ones seen, plays a capture or upgrade
 * effect on a change, and lifts the new model into place. Start takes the first values so that
 * spawning shows nothing. Settle ends a lift at the exact resting place, also when a new change
 * interrupts it.
 */
#include "content/building_reaction.h"

#include <algorithm>

#include "battle/click_architecture.h"
#include "content/battle_flourishes.h"
#include "platform/core/time.h"

namespace qv::content {

void BuildingReaction::Start() {
    building_ = GetComponent<ClickArchitecture>();
    layer_ = gameObject()->layer;
    if (const ClickArchitecture* b = building_.get()) level_ = b->level;
}

GameObject* BuildingReaction::ShownModel() const {
    // The level models are the building's first five children; one of them is shown.
    for (size_t i = 0; i < 5; ++i)
        if (Transform* t = transform()->GetChild(i); t && t->gameObject()->activeSelf()) return t->gameObject();
    return nullptr;
}

void BuildingReaction::Settle() {
    if (GameObject* m = model_.get()) m->transform()->localPosition(Vec3(0));
    model_.reset();
    riseAge_ = -1;
}

void BuildingReaction::LateUpdate() {
    const ClickArchitecture* b = building_.get();
    if (!b) return;
    const int layer = gameObject()->layer;
    // A capture wins over an upgrade in the same frame: the new level is recorded without a rise.
    // A drop in level is only recorded too.
    if (layer != layer_) {
        Settle();
        ShowCapture(gameObject(), layer_, layer);
        layer_ = layer;
        level_ = b->level;
    } else if (b->level != level_) {
        const bool grew = b->level > level_;
        level_ = b->level;
        if (grew) {
            Settle();
            model_ = ShownModel();
            riseAge_ = 0;
            ShowUpgrade(gameObject());
        }
    }
    if (riseAge_ < 0) return;
    GameObject* model = model_.get();
    if (!model || model != ShownModel()) return Settle();
    riseAge_ += Time::deltaTime();
    const float k = std::min(riseAge_ / riseTime, 1.f);
    // Out-back: it rises a touch past its place and settles into it.
    const float c = 1.70158f, u = k - 1;
    // For k at 0, 0.5 and 1 this gives 0, about 1.09 and 1, so a depth of 0.7 runs from -0.7
    // through +0.06 to rest.
    const float lift = 1 + (c + 1) * u * u * u + c * u * u;
    model->transform()->localPosition(Vec3(0, -riseDepth * (1 - lift), 0));
    if (k >= 1) Settle();
}

}  // namespace qv::content
