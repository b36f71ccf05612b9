/*
 * Publishes one live language holder and fills it from the store. Awake sets the static reference
 * before reading the choice, and OnDestroy clears it only if it still points here.
 */
#include "shell/localization.h"

#include "platform/store/store.h"

namespace qv {

Ref<Localization> Localization::_localization;

void Localization::Awake() {
    _localization = this;
    GetLanguage();
}

void Localization::OnDestroy() {
    if (_localization.get() == this) _localization.reset();
}

void Localization::GetLanguage() {
    if (!Store::IsOpen() || !Store::HasKey("Language")) {
        SetLanguageIsChinese(Language::EN);
        return;
    }
    const int stored = Store::GetInt("Language", 1);
    // Stored numbers differ from the enum's, so a cast would be wrong: stored 1 is CN, whose enum
    // value is 0.
    SetLanguageIsChinese(stored == 1 ? Language::CN : stored == 0 ? Language::EN : Language::AR);
}

}  // namespace qv
