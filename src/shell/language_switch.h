#pragma once
// The language switch both the battle HUD and the hub carry: a button that opens and closes a fading
// list of three language buttons, the picture of the language in use and a tick per language. A pick
// stores the choice, sets the language everywhere, re-labels the screen and closes the list.
#include <functional>
#include <memory>

#include "language/localization.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace qv {

class Button;
class FadeGroup;
class Image;
struct Sprite;

class LanguageSwitch : public Component {
public:
    bool languageDropdownListIsOpen = false;
    Ref<FadeGroup> languageDropdownList;
    std::shared_ptr<Sprite> cnImg, enImg, arImg;
    /// The picture that shows the language in use.
    Ref<Image> language;
    Ref<GameObject> cnShow, enShow, arShow;
    Ref<Button> cn, en, ar;
    /// The list's clock: the battle's runs in real time (the battle may be paused), the hub's in game time.
    UpdateType fadeClock = UpdateType::Normal;
    /// The screen's own re-labelling once a language is picked (its level title).
    std::function<void()> relabel;

    /// Shows the language in use on the picture and the ticks: the stored choice, or without one the
    /// language the game speaks (the device's).
    void Restore();
    /// The switch's main button: flips the list open or closed with a 0.1 s linear fade; a closed list
    /// takes no presses.
    void OpenLanguageSwitch();
    /// The three language buttons.
    void Cn() { Pick(Language::CN); }
    void En() { Pick(Language::EN); }
    void Ar() { Pick(Language::AR); }
    /// `arImg` for AR, `enImg` for EN, `cnImg` otherwise.
    std::shared_ptr<Sprite> GetLanguageImg(Language l) const;

    /// Runs one of the handlers above on the switch `sw`, if it is there (a screen's own handlers).
    static void Call(const Ref<LanguageSwitch>& sw, void (LanguageSwitch::*handler)()) {
        if (LanguageSwitch* s = sw.get()) (s->*handler)();
    }

private:
    void Pick(Language l);
    void Show(Language l);

    Tween fade_;
};

}  // namespace qv
