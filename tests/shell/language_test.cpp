// The language from the stored choice or the device, and the switch on the battle HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell_fixture.h"

namespace qv::test {
namespace {

// Checks how the current language is chosen and what follows when it changes. Tests put a number
// under "Language" and a device tag in place first, because both are read when a Localization
// starts, then create a bare holder or load a whole level scene. The picks go straight through
// UIManager's En, Cn and Ar, and the tests read back the store, labels, pictures and layout. The
// store, the device tag and the current language's name are static, so they carry over from one
// holder to the next.
class LanguageTest : public ShellTest {
protected:
    // The language is already chosen when AddComponent returns: callers read it without stepping a
    // frame. Earlier holders are not destroyed, and `_localization` is expected to point to the
    // newest.
    static Localization* NewHolder() {
        return GameObject::Create("Localization")->AddComponent<Localization>();
    }
    // A label of the win panel, in whatever language is current.
    Text* VictoryTitle() const { return ui->win->transform()->Find("title")->gameObject()->GetComponent<Text>(); }
};

// Stored 0, 1 and 2 mean English, Chinese and Arabic; numbers outside that range, here 7 and -1,
// read as Arabic even on a Chinese or English device. Only without a stored number does the tag
// count, and tags such as fr_FR or C fall back to English.
TEST_F(LanguageTest, TheStoredChoiceWinsOverTheDeviceAndIsNeverWrittenByTheChoosing) {
    const struct {
        std::optional<int> stored;
        const char* device;
        Language expected;
        const char* name;
    } cases[] = {
        {std::nullopt, "zh_CN.UTF-8", Language::CN, "Chinese"}, {std::nullopt, "ar_EG", Language::AR, "Arabic"},
        {std::nullopt, "en_GB", Language::EN, "English"},       {std::nullopt, "fr_FR", Language::EN, "English"},
        {std::nullopt, "C", Language::EN, "English"},           {1, "en_US", Language::CN, "Chinese"},
        {0, "zh_TW", Language::EN, "English"},                  {2, "en_US", Language::AR, "Arabic"},
        {7, "zh_CN", Language::AR, "Arabic"},                   {-1, "en_US", Language::AR, "Arabic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " stored " + (c.stored ? std::to_string(*c.stored) : "(absent)"));
        Store::DeleteAll();
        // An absent key is not the same as 0: a stored 0 forces English on a zh_TW device, while
        // no key leaves the decision to the device.
        if (c.stored) Store::SetInt("Language", *c.stored);
        Locale::SetSystemTag(c.device);
        Localization* loc = NewHolder();
        EXPECT_EQ(loc->languageIsChinese, c.expected);
        EXPECT_EQ(Localization::_localization.get(), loc);
        EXPECT_EQ(LocalizedText::CurrentLanguage(), c.name);
        // If choosing wrote its result, the device's language would be frozen as though the player
        // had picked it.
        EXPECT_EQ(Store::HasKey("Language"), c.stored.has_value());
    }
}

// Nothing is stored between the two holders. Had the first one saved Chinese, the second would
// still be Chinese on the en_US device.
TEST_F(LanguageTest, UntilThePlayerChoosesTheDeviceDecidesAfreshOnEveryStart) {
    Locale::SetSystemTag("zh_CN.UTF-8");
    EXPECT_EQ(NewHolder()->languageIsChinese, Language::CN);
    Locale::SetSystemTag("en_US.UTF-8");
    EXPECT_EQ(NewHolder()->languageIsChinese, Language::EN);
}

// One HUD goes through all three picks, so each case starts from the language the previous one
// left. The first pick is English over English and must still store its 0.
TEST_F(LanguageTest, PickingALanguageWhilePausedRelabelsAtOnceStoresItsNumberAndClosesTheList) {
    const struct {
        void (UIManager::*pick)();
        int stored;
        Language lang;
        const char* title;
        const char* victory;
        bool rightToLeft;
    } cases[] = {
        {&UIManager::En, 0, Language::EN, "Level 3", "Victory!", false},
        {&UIManager::Cn, 1, Language::CN, "关卡 3", "胜利！", false},
        {&UIManager::Ar, 2, Language::AR, "مستوى 3", "النصر!", true},
    };
    Locale::SetSystemTag("fr_FR");
    Level("3");
    ui->ClickStart();
    ui->Menu();
    ui->Set();
    ASSERT_EQ(Time::timeScale(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ui->OpenLanguageSwitch();
        // 0.2 s is 12 frames, enough for the fade to finish; it has to run in real time because
        // the time scale is 0 here.
        Seconds(0.2);
        ASSERT_FLOAT_EQ(ui->languageSwitch->languageDropdownList->alpha, 1);
        std::invoke(c.pick, ui);
        // The default is -9 because English is stored as 0, so a missing key cannot pass for a
        // stored choice.
        EXPECT_EQ(Store::GetInt("Language", -9), c.stored);
        EXPECT_EQ(Localization::_localization->languageIsChinese, c.lang);
        EXPECT_EQ(ui->levelName->text, c.title);
        EXPECT_EQ(ui->levelName->rightToLeft, c.rightToLeft);
        EXPECT_EQ(VictoryTitle()->text, c.victory);  // a hidden panel too
        EXPECT_EQ(VictoryTitle()->rightToLeft, c.rightToLeft);
        EXPECT_EQ(ui->languageSwitch->language->sprite, ui->languageSwitch->GetLanguageImg(c.lang));
        // Right to left, the toggles sit at the start of their rows: on the left.
        const Rect row = ui->musicOn->transform()->parent()->gameObject()->GetComponent<RectTransform>()->screenRect();
        const Rect toggle = ui->musicOn->GetComponent<RectTransform>()->screenRect();
        EXPECT_EQ(toggle.center().x < row.center().x, c.rightToLeft);
        EXPECT_EQ(Shown(ui->languageSwitch->cnShow), c.lang == Language::CN);
        EXPECT_EQ(Shown(ui->languageSwitch->enShow), c.lang == Language::EN);
        EXPECT_EQ(Shown(ui->languageSwitch->arShow), c.lang == Language::AR);
        EXPECT_EQ(Data().skillDescription[0], c.lang == Language::EN   ? "Double the speed of your own troops for a period of time"
                                              : c.lang == Language::CN ? "在一段时间内己方部队的速度加倍"
                                                                       : "على مدار فترة من الزمن ، تتضاعف سرعة قواتك");
        // The list counts as closed and lets clicks through at once, while its picture still needs
        // the next 0.2 s to fade out.
        EXPECT_FALSE(ui->languageSwitch->languageDropdownListIsOpen);
        EXPECT_FALSE(ui->languageSwitch->languageDropdownList->blocksRaycasts);
        Seconds(0.2);
        EXPECT_FLOAT_EQ(ui->languageSwitch->languageDropdownList->alpha, 0);
        // Picking a language must not resume the paused battle.
        EXPECT_EQ(Time::timeScale(), 0);
    }
}

TEST_F(LanguageTest, TheChoiceHoldsAfterARestartWhateverTheDevice) {
    Locale::SetSystemTag("zh_CN.UTF-8");
    Level("3");
    ui->Ar();
    // Stands for a restart: the objects go and the store stays, so the next Level builds a new
    // holder that has to find the stored 2 although the device now says English.
    Engine::Get().Reset();
    Locale::SetSystemTag("en_US");
    Level("3");
    EXPECT_EQ(Localization::_localization->languageIsChinese, Language::AR);
    EXPECT_EQ(ui->levelName->text, "مستوى 3");
    EXPECT_TRUE(Shown(ui->languageSwitch->arShow));
    EXPECT_FALSE(Shown(ui->languageSwitch->cnShow));
    EXPECT_EQ(ui->languageSwitch->language->sprite, ui->languageSwitch->arImg);
}

TEST_F(LanguageTest, TheSwitchShowsTheLanguageInUseAtStart) {
    using S = LanguageSwitch;
    const struct {
        std::optional<int> stored;
        const char* device;
        // Pointers to members let a row name the tick and the picture it expects on a
        // LanguageSwitch that does not exist until Level has run.
        Ref<GameObject> S::*tick;
        std::shared_ptr<Sprite> S::*picture;
    } cases[] = {{0, "zh_CN", &S::enShow, &S::enImg},
                 {1, "en_US", &S::cnShow, &S::cnImg},
                 {std::nullopt, "en_US", &S::enShow, &S::enImg},  // no choice yet: the device's language
                 {std::nullopt, "ar_EG", &S::arShow, &S::arImg},
                 {5, "en_US", &S::arShow, &S::arImg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Engine::Get().Reset();
        Store::DeleteAll();
        if (c.stored) Store::SetInt("Language", *c.stored);
        Locale::SetSystemTag(c.device);
        Level("3");
        LanguageSwitch* sw = ui->languageSwitch.get();
        ASSERT_TRUE(sw);
        // Exactly one tick may show. In the row with stored 5, arShow equals the row's pointer and
        // must be visible, while cnShow and enShow differ and must be hidden.
        for (auto tick : {&S::cnShow, &S::enShow, &S::arShow}) EXPECT_EQ(Shown(sw->*tick), tick == c.tick);
        EXPECT_EQ(sw->language->sprite, sw->*c.picture);
    }
}

// The order Arabic, English, Arabic, Chinese flips the direction on every step after the first, so
// the buttons are checked going both ways and more than once.
TEST_F(LanguageTest, TheResultButtonsReadInTheLanguagesDirection) {
    Level("3");
    const auto x = [](const Ref<GameObject>& panel, const char* name) {
        return panel->transform()->Find(name)->gameObject()->GetComponent<RectTransform>()->anchoredPosition().x;
    };
    const struct {
        void (UIManager::*pick)();
        bool rightToLeft;
    } cases[] = {{&UIManager::Ar, true}, {&UIManager::En, false}, {&UIManager::Ar, true}, {&UIManager::Cn, false}};
    for (const auto& c : cases) {
        std::invoke(c.pick, ui);
        SCOPED_TRACE(LocalizedText::CurrentLanguage());
        // The step forward comes last in reading order; the advertisement button stays in the middle.
        EXPECT_EQ(x(ui->win, "next") < x(ui->win, "levels"), c.rightToLeft);
        EXPECT_EQ(x(ui->lose, "mainMenu") < x(ui->lose, "levels"), c.rightToLeft);
        EXPECT_FLOAT_EQ(x(ui->win, "tripleReward"), 0);
        // The side may change but the distance may not: repeated flips must leave the button 300
        // from its anchor, with no drift.
        EXPECT_FLOAT_EQ(std::abs(x(ui->win, "next")), 300);
    }
}

// A refused name returns false and leaves the former language in force.
TEST(LocalizedText, AnUnknownLanguageNameIsRefused) {
    ASSERT_TRUE(LocalizedText::SetCurrentLanguage("Chinese"));
    EXPECT_FALSE(LocalizedText::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(LocalizedText::CurrentLanguage(), "Chinese");
    // There is no fixture here to restore the static language name, so the test puts English back
    // itself.
    LocalizedText::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace qv::test
