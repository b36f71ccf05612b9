/*
 * Reads the store on waking and on each LateUpdate, and writes the text only when the number has
 * changed.
 */
#include "menu/store_counter.h"

#include "platform/store/store.h"

namespace qv {

void StoreCounter::Awake() {
    if (!text) text = GetComponent<Text>();
    Refresh();
}

void StoreCounter::LateUpdate() { Refresh(); }

void StoreCounter::Refresh() {
    if (Text* t = text.get()) {
        std::string shown = std::to_string(Store::GetInt(key, 0));
        if (t->text != shown) t->text = std::move(shown);
    }
}

}  // namespace qv
