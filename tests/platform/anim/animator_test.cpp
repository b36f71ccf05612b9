/*
 * Sets and reads an Animator's bool, float and trigger parameters by name, checking that repeating
 * a held value leaves the version alone and that a trigger lasts until it is consumed or reset.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

TEST_F(EngineTest, AnimatorParametersByNameAndTriggersConsumedOnce) {
    auto* a = GameObject::Create("hero")->AddComponent<Animator>();
    EXPECT_FALSE(a->GetBool("isAttack")) << "never set reads false";
    a->SetBool("isAttack", true);
    a->SetFloat("speed", 2.5f);
    EXPECT_TRUE(a->GetBool("isAttack"));
    EXPECT_FALSE(a->GetBool("attack")) << "names are separate";
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 2.5f);

    uint32_t v = a->version();
    a->SetBool("isAttack", true);
    EXPECT_EQ(a->version(), v) << "no change, no new version";

    a->SetTrigger("attack");
    // Looking leaves the trigger set; the first ConsumeTrigger returns true and clears it, so the
    // second returns false.
    EXPECT_TRUE(a->IsTriggerSet("attack"));
    EXPECT_TRUE(a->ConsumeTrigger("attack"));
    EXPECT_FALSE(a->ConsumeTrigger("attack"));
    a->SetTrigger("attack");
    a->ResetTrigger("attack");
    EXPECT_FALSE(a->ConsumeTrigger("attack"));
    EXPECT_FALSE(a->GetBool("attack")) << "a trigger is not a bool";
}

}  // namespace
}  // namespace qv
