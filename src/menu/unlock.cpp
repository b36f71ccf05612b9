/*
 * Checks the stored result of level 21 once, at start, and deactivates child index 1 when it was
 * won.
 */
#include "menu/unlock.h"

#include "platform/store/store.h"
#include "progress/store_keys.h"

namespace qv {

void Unlock::Start() {
    if (Store::GetString(keys::LevelKey(21)) != keys::LevelWon) return;
    if (Transform* lock = transform()->GetChild(1)) lock->gameObject()->SetActive(false);
}

}  // namespace qv
