#pragma once
// The language holder every text reads: the language chosen from the player's stored choice or the
// device's language, and the button that asked for the current rewarded advertisement.
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace qv {

enum class Language { CN = 0, EN = 1, AR = 2 };

class Localization : public Component {
public:
    static Ref<Localization> _localization;
    /// The player record's key of the stored choice (the record lists it as keys::Language too).
    static constexpr std::string_view kStoreKey = "Language";

    /// The current language; every screen that branches on the language reads this.
    Language languageIsChinese = Language::EN;
    /// The button that last asked for a rewarded advertisement (read by Fail and the ad outcome).
    Ref<GameObject> button;

    /// Decides the language as the holder is created.
    void Awake() override;
    void OnDestroy() override;

    /// The stored choice ("Language": 1 Chinese, 0 English, anything else Arabic); without one, the
    /// device language (a name containing "Chinese" or "Arabic", else English). Writes nothing; sets
    /// the interface labels' language and languageIsChinese.
    void GetLanguage();
    void SetLanguageIsChinese(Language language) { languageIsChinese = language; }
    /// No advertisement to show: the remembered button stops taking presses and shows its notice
    /// (its first child).
    void Fail();

    /// The language a device language name gives ("Chinese (Simplified)" gives CN).
    static Language FromDeviceName(std::string_view name);
    /// The language a stored "Language" value gives.
    static Language FromStored(int stored);
    /// The value "Language" stores for a language (1 CN, 0 EN, 2 AR).
    static int StoredValue(Language language);
    /// "Chinese", "English" or "Arabic": the interface labels' name of a language.
    static const char* LanguageName(Language language);
    /// The current language of the live holder; English without one.
    static Language Current();
};

}  // namespace qv
