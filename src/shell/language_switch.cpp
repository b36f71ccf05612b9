/*
 * Runs the language choice from button to screen: Pick stores the language, updates picture and
 * ticks through Show, hands it to the text system and the live Localization, then toggles the
 * list. Restore feeds the same Show from the store when a screen opens. The open flag decides both
 * the fade's direction and whether the list takes input.
 */
#include "shell/language_switch.h"

#include "language/localized_text.h"
#include "platform/store/store.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "sound/audio_manager.h"

namespace qv {

std::shared_ptr<Sprite> LanguageSwitch::GetLanguageImg(Language l) const {
    return l == Language::AR ? arImg : l == Language::EN ? enImg : cnImg;
}

void LanguageSwitch::Show(Language l) {
    if (Image* pic = language.get()) pic->sprite = GetLanguageImg(l);
    if (GameObject* t = cnShow.get()) t->SetActive(l == Language::CN);
    if (GameObject* t = enShow.get()) t->SetActive(l == Language::EN);
    if (GameObject* t = arShow.get()) t->SetActive(l == Language::AR);
}

void LanguageSwitch::Restore() {
    // Without a stored choice the game speaks the device's language: the switch shows that one.
    Show(Store::HasKey(keys::Language) ? Localization::FromStored(Store::GetInt(keys::Language, 1))
                                       : Localization::Current());
}

void LanguageSwitch::OpenLanguageSwitch() {
    const bool wasOpen = languageDropdownListIsOpen;
    languageDropdownListIsOpen = !wasOpen;
    FadeGroup* list = languageDropdownList.get();
    // The flag has already flipped here, so it keeps alternating even without a list.
    if (!list) return;
    // Input follows the flag at once, not the fade: opening takes presses while alpha still rises
    // to 1, closing refuses them while it falls to 0.
    list->blocksRaycasts = languageDropdownListIsOpen;
    list->interactable = languageDropdownListIsOpen;
    // A second press before the fade ends turns it round instead of racing it.
    fade_.Kill();
    fade_ = Tweens::Fade(list, wasOpen ? 0.f : 1.f, 0.1f).SetEase(Ease::Linear).SetUpdate(fadeClock);
}

void LanguageSwitch::Pick(Language l) {
    PlaySound("clickMenu");
    // Storing comes first because GetLanguage below decides the language from the store again.
    Store::SetInt(keys::Language, Localization::StoredValue(l));
    Show(l);
    LocalizedText::SetCurrentLanguage(Localization::LanguageName(l));
    Localization* loc = Localization::_localization.get();
    // The holder gets the new language before relabel runs, so a title built there can use it.
    if (loc) loc->SetLanguageIsChinese(l);
    if (relabel) relabel();
    if (loc) loc->GetLanguage();
    if (DataManager* d = DataManager::_dataManager.get()) d->Data();
    OpenLanguageSwitch();
}

}  // namespace qv
