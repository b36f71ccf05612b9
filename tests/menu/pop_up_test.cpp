// The hub's pop-ups: the dimmer fades to 2/3 while the window scales in with out-back over 0.8 s;
// closing scales it out with in-back and hides the pop-up when the dimmer has faded out. They play on
// real time, and replay the same way on every use.
#include "menu/pop_up.h"

#include <gtest/gtest.h>

#include "menu/level_select.h"
#include "menu_fixture.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"

namespace qv {
namespace {

using PopUpTest = test::MenuTest;

TEST_F(PopUpTest, TheSettingsPopUpOpensAndClosesOnRealTime) {
    MainManager& m = Hub();
    GameObject* window = m.set.get();
    GameObject* pop = window->transform()->parent()->gameObject();
    Image* dim = pop->GetComponent<Image>();
    Time::timeScale(0);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        m.SetOpen();
        EXPECT_TRUE(pop->activeSelf());
        EXPECT_FALSE(m.levelText->activeSelf()) << "the level label hides under a pop-up";
        Seconds(0.15);
        EXPECT_NEAR(dim->color.a, PopUp::kDimmed, 1e-4f);
        Seconds(0.25);
        EXPECT_NEAR(window->transform()->localScale().x, Evaluate(Ease::OutBack, 0.5f), 1e-3f);
        Seconds(0.4);
        EXPECT_NEAR(window->transform()->localScale().x, 1, 1e-5f);
        m.SetClose();
        Seconds(0.4);
        EXPECT_NEAR(window->transform()->localScale().x, 1 - Evaluate(Ease::InBack, 0.5f), 1e-3f);
        EXPECT_TRUE(pop->activeSelf());
        EXPECT_FALSE(m.levelText->activeSelf());
        Seconds(0.4);
        EXPECT_FALSE(pop->activeSelf()) << "hidden once the dimmer has faded out";
        EXPECT_NEAR(dim->color.a, 0, 1e-5f);
        EXPECT_TRUE(m.levelText->activeSelf());
    }
    Time::timeScale(1);
    EXPECT_EQ(PlaysOf("Sound/showMenu"), 2u);
}

TEST_F(PopUpTest, TheLevelDetailsOpenFromTheLadderAndCloseWithTheirButton) {
    MainManager& m = Hub();
    m.LevelBtn();
    Seconds(0.2);
    GameObject* first = GameObject::Find("levels/1");
    ASSERT_TRUE(first);
    first->GetComponent<Button>()->onClick.Invoke();
    GameObject* info = m.levelInformation.get();
    ASSERT_TRUE(info->activeSelf());
    Transform* window = info->transform()->Find("frame/window");
    ASSERT_TRUE(window);
    Seconds(0.8);
    EXPECT_NEAR(window->localScale().x, 1, 1e-5f);
    EXPECT_EQ(m.level->text, "Level 01");
    m.LevelInformationClose();
    EXPECT_FALSE(info->activeSelf()) << "closed at once";
    EXPECT_EQ(PlaysOf("Sound/clickMenu"), 2u) << "the level button's slide and the close";
    first->GetComponent<Button>()->onClick.Invoke();
    Seconds(0.8);
    EXPECT_NEAR(window->localScale().x, 1, 1e-5f) << "and it opens the same way again";
}

}  // namespace
}  // namespace qv
