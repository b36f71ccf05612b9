/*
 * Checks the button that opens once income is high enough, and the preview area where a press
 * makes the hero model strike and a drag turns it. The button is driven by setting cm->profit and
 * running a frame. The preview is driven by calling the pointer handlers by hand, in the order
 * press, begin, drag, with one event object whose position is changed between calls.
 */
#include <gtest/gtest.h>

#include "battle/hero.h"
#include "battle/refresh_cd.h"
#include "battle/skill_description.h"
#include "battle_fixture.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace qv {
namespace {

using test::BattleTest;

TEST_F(BattleTest, IncomeGateOpensAtItsThreshold) {
    GameObject* b;
    {
        Engine::BuildScope scope;
        b = GameObject::Create("buy");
        b->AddComponent<Button>();
        GameObject::Create("Text", b->transform())->AddComponent<Text>();
        b->AddComponent<RefreshCd>()->num = 100;
    }
    auto* label = b->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    auto* button = b->GetComponent<Button>();
    struct Case {
        float profit;
        bool open;
    };
    // The threshold itself counts as enough: 100 opens, 99.5 does not. The order switches the
    // button both ways, so a gate that only ever opens would fail.
    for (const Case& c : {Case{99.5f, false}, Case{100, true}, Case{0, false}, Case{250, true}}) {
        cm->profit = c.profit;
        Frames(1, 0);
        EXPECT_EQ(button->interactable, c.open) << c.profit;
        EXPECT_EQ(label->color, c.open ? Color::White() : Color(1, 0, 0, 1)) << c.profit;
    }
    EXPECT_FLOAT_EQ(cm->profit, 250) << "nothing is deducted";
}

class PreviewTest : public test::EngineTest {
protected:
    SkillDescription* area = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        // The area is made before any model exists and is handed no pointer to one.
        area = GameObject::Create("drag")->AddComponent<SkillDescription>();
    }
    // Builds the three shapes the area may meet; withEffect has no influence unless withHero is
    // set, because the effect hangs on the Hero.
    static GameObject* Model(bool withHero, bool withEffect) {
        Engine::BuildScope scope;
        GameObject* m = GameObject::Create("model");
        m->tag = "hero";
        m->AddComponent<Animator>();
        if (withHero) {
            auto* h = m->AddComponent<Hero>();
            if (withEffect) h->eff = GameObject::Create("eff", m->transform());
        }
        return m;
    }
};

TEST_F(PreviewTest, PressingStrikesOnceUntilTheEffectEnds) {
    GameObject* m = Model(true, true);
    Frames(1);  // the Hero shows its effect on its first frame
    Hero* h = m->GetComponent<Hero>();
    auto* a = m->GetComponent<Animator>();
    PointerEventData e;
    area->OnInitializePotentialDrag(e);
    EXPECT_FALSE(a->IsTriggerSet("attack")) << "the effect still shows";
    h->Close();
    area->OnInitializePotentialDrag(e);
    // Consuming clears the trigger, so the last check below sees only what the third press does.
    // That press must do nothing, since the second one has shown the effect again.
    EXPECT_TRUE(a->ConsumeTrigger("attack"));
    EXPECT_TRUE(h->eff->activeSelf());
    area->OnInitializePotentialDrag(e);
    EXPECT_FALSE(a->IsTriggerSet("attack"));
}

TEST_F(PreviewTest, AModelWithoutHeroStillTurnsWhenDragged) {
    GameObject* m = Model(false, false);
    PointerEventData e;
    area->OnInitializePotentialDrag(e);
    EXPECT_FALSE(m->GetComponent<Animator>()->IsTriggerSet("attack"));
    e.position = Vec2(500, 300);
    area->OnBeginDrag(e);
    e.position = Vec2(530, 310);
    // Gives the drag a frame time of 0.1 s to multiply by; the turn depends on it.
    Frames(1, 0.1);
    area->OnDrag(e);
    EXPECT_FLOAT_EQ(area->pos, 30);
    EXPECT_FLOAT_EQ(area->horizontal, -30);
    // -30 x 0.1 s x 50 degrees.
    EXPECT_NEAR(m->transform()->localEulerAngles().y, 360 - 150, 1e-3);
}

}  // namespace
}  // namespace qv
