/*
 * Looks up the label and button once, then compares the threshold with the battle's income every
 * frame.
 */
#include "battle/refresh_cd.h"

#include "battle/click_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace qv {

void RefreshCd::Awake() {
    if (Transform* t = transform()->Find("Text")) text = t->gameObject()->GetComponent<Text>();
    btn = GetComponent<Button>();
}

void RefreshCd::Update() {
    const ClickManager* cm = ClickManager::_ClickManager.get();
    const float profit = cm ? cm->profit : 0;
    // Income equal to num unlocks; without a click manager income counts as 0, so a positive num
    // locks.
    const bool locked = num > profit;
    if (Text* t = text.get()) t->color = locked ? Color(1, 0, 0, 1) : Color::White();
    if (Button* b = btn.get()) b->interactable = !locked;
}

}  // namespace qv
