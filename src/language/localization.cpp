/*
 * Picks one of three languages when the holder is created, from the stored choice or else from the
 * device's language name. Awake publishes the holder, then GetLanguage gives the labels the
 * language by name and keeps the enum value for code that branches on it. Current reads that value
 * and also works before a holder exists.
 */
#include "language/localization.h"

#include "platform/device/locale.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "language/localized_text.h"

namespace qv {

Ref<Localization> Localization::_localization;

void Localization::Awake() {
    _localization = this;
    GetLanguage();
}

void Localization::OnDestroy() {
    // Only the published holder clears the reference, so an older one destroyed after its
    // successor woke leaves the successor in place.
    if (_localization.get() == this) _localization.reset();
}

Language Localization::FromDeviceName(std::string_view name) {
    if (name.find("Chinese") != std::string_view::npos) return Language::CN;
    if (name.find("Arabic") != std::string_view::npos) return Language::AR;
    return Language::EN;
}

Language Localization::FromStored(int stored) {
    if (stored == 1) return Language::CN;
    if (stored == 0) return Language::EN;
    return Language::AR;
}

// The stored numbers differ from the enum's own: CN is 0 in the enum but 1 in the store, so a cast
// would swap Chinese and English.
int Localization::StoredValue(Language language) {
    switch (language) {
        case Language::CN: return 1;
        case Language::EN: return 0;
        case Language::AR: return 2;
    }
    return 1;
}

const char* Localization::LanguageName(Language language) {
    switch (language) {
        case Language::CN: return "Chinese";
        case Language::AR: return "Arabic";
        case Language::EN: break;
    }
    return "English";
}

Language Localization::Current() {
    const Localization* loc = _localization.get();
    return loc ? loc->languageIsChinese : Language::EN;
}

void Localization::GetLanguage() {
    const std::string device = Locale::LanguageName();
    // Until the player picks a language the device decides afresh on every start.
    const Language chosen = Store::HasKey(kStoreKey)
                                ? FromStored(Store::GetInt(kStoreKey, StoredValue(Language::CN)))
                                : FromDeviceName(device);
    LocalizedText::SetCurrentLanguage(LanguageName(chosen));
    SetLanguageIsChinese(chosen);
}

void Localization::Fail() {
    GameObject* b = button.get();
    if (!b) return;
    if (Button* control = b->GetComponent<Button>()) control->interactable = false;
    if (Transform* notice = b->transform()->GetChild(0)) notice->gameObject()->SetActive(true);
}

}  // namespace qv
