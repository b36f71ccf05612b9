#pragma once
// The language holder every text reads. Minimal for now: the language switch screens and the device
// locale come with the shell's language work, which completes this class in place.
#include "platform/core/component.h"

namespace qv {

enum class Language { CN = 0, EN = 1, AR = 2 };

class Localization : public Component {
public:
    static Ref<Localization> _localization;

    /// The current language; every Part that branches on the language reads this.
    Language languageIsChinese = Language::EN;

    void Awake() override;
    void OnDestroy() override;

    /// Decides the language: the stored choice ("Language": 1 Chinese, 0 English, other Arabic), else
    /// English until the device locale is read.
    void GetLanguage();
    void SetLanguageIsChinese(Language language) { languageIsChinese = language; }
};

}  // namespace qv
