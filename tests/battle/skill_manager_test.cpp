/*
 * Drives the skills from cast to aftermath on a small field: the cast phase that stills the
 * battle, the cooldown, the delayed visuals and the taps that spend an armed skill. Time is
 * stepped in quarter seconds, which floats hold exactly, so limits can be tested on the very
 * frame: 10 frames to the delayed step, 12 to the end of the cast phase, 80 to the end of the
 * cooldown. Tests that need buildings add them with Site, and those that need a tap send it
 * through Press, which lets no game time pass.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/ai_manager.h"
#include "battle/pagoda.h"
#include "battle_fixture.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace qv {
namespace {

using test::BattleTest;

// A field seen from straight above with a ground on layer 15, buildings that carry the skill
// children, and plain stand-ins for the effects and hero figures.
class SkillTest : public BattleTest {
protected:
    Camera* cam = nullptr;
    static constexpr const char* kChildren[3] = {"EarthShield", "Gold aura", "CFX3_Vortex_Air (Blue)"};

    void SetUp() override {
        BattleTest::SetUp();
        // These small fields have no winner to find: keep the end test away.
        cm->result = BattleResult::win;
        for (const char* path : {"effect/SpinPortalBlue", "effect/SpinPortalGold", "effect/CFX3_Fireball_A",
                                 "effect/M_3D_SmokeBomb_01", "effect/fx_magic_lightning_falling_blue"}) {
            const std::string name = std::string(path).substr(7);
            // The name is captured by value because the prefab function runs long after this loop
            // has ended. It is the path without its first seven characters, "effect/".
            Resources::RegisterPrefab(path, [name] { return GameObject::Create(name); });
        }
        // One figure for each number a skill may ask for; the Animator is needed because a cast
        // sets a flag on it.
        for (int i = 0; i < 9; ++i)
            Resources::RegisterPrefab("gameHero/" + std::to_string(i), [i] {
                GameObject* h = GameObject::Create("hero" + std::to_string(i));
                h->AddComponent<Animator>();
                return h;
            });
        {
            Engine::BuildScope scope;
            GameObject* c = GameObject::Create("Main Camera");
            c->tag = "MainCamera";
            c->transform()->position(Vec3(0, 30, 0));
            // The camera looks along -Y, so the usual up direction would be parallel to the view;
            // +Z is given as up instead.
            c->transform()->LookAt(Vec3(0), Vec3(0, 0, 1));
            cam = c->AddComponent<Camera>();
            cam->orthographic = true;
            cam->orthographicSize = 12;
            GameObject* ground = GameObject::Create("ground");
            ground->layer = kGroundLayer;
            ground->tag = "ground";
            auto* box = ground->AddComponent<BoxCollider>();
            box->size = Vec3(60, 1, 60);
            // Puts the top face at height 0, where the buildings and troops stand. The ground
            // reaches 30 units to each side of the centre.
            box->center = Vec3(0, -0.5f, 0);
        }
    }

    // The skill children start hidden, so a test that finds one shown knows a skill did it.
    // Opponents are picked by a range of layer numbers and get an AIManager; red and neutral
    // buildings get none.
    GameObject* Site(int id, const char* kind, int layer, double num, Vec3 pos) {
        GameObject* b = Building(id, kind, layer, 1, num, pos);
        for (const char* child : kChildren) GameObject::Create(child, b->transform())->SetActive(false);
        if (layer >= kYellowLayer && layer <= kBlueLayer) b->AddComponent<AIManager>();
        return b;
    }
    static bool Shown(GameObject* b, const char* child) { return b->transform()->Find(child)->gameObject()->activeSelf(); }

    // Starts the overlay hidden and hooks it to the skill's state, so that the cast itself has to
    // show it. Call it before the cast.
    Image* Overlay(Skill skill) {
        Engine::BuildScope scope;
        auto* img = GameObject::Create(std::string("cd-") + SkillName(skill))->AddComponent<Image>();
        img->gameObject()->SetActive(false);
        skills->State(skill).skillImage = img;
        return img;
    }

    // A click held for exactly one frame (a finger's release frame still counts as a touch).
    void Press(Vec3 world) {
        // With simulation on, the click would arrive as a touch as well. It is switched back on at
        // the end because it is global input state.
        Input::simulateTouchesWithMouse(false);
        const Vec3 s = cam->WorldToScreenPoint(world);
        InputFeed::MouseDown(0, Vec2(s.x, s.y), 1);
        // Zero-length frames process the click without advancing cooldowns, falling effects or
        // growth.
        Frames(1, 0);
        InputFeed::MouseUp(0, Vec2(s.x, s.y));
        Frames(1, 0);
        Input::simulateTouchesWithMouse(true);
    }
    // Cast, then let the cast phase pass.
    void CastAndWait(Skill skill) {
        skills->Cast(skill);
        Frames(12, 0.25);
    }
};

TEST_F(SkillTest, ACastShowsItsHeroAndStillsTheFieldForThreeSeconds) {
    skills->Cast(Skill::SlowDown);
    EXPECT_TRUE(skills->isUseSkill);
    EXPECT_TRUE(skills->isSlowDown()) << "the flag's effect starts with the cast";
    ASSERT_TRUE(skills->hero);
    EXPECT_EQ(skills->hero->name, "hero4");
    EXPECT_TRUE(skills->hero->GetComponent<Animator>()->GetBool("isAttack"));
    // A second reference to the figure: it turns false when the object is destroyed, which a
    // cleared skills->hero alone would not prove.
    Ref<GameObject> figure = skills->hero;
    // 11 x 0.25 = 2.75 s, the last step still inside the cast phase; the next frame reaches 3 s
    // and ends it.
    Frames(11, 0.25);
    EXPECT_TRUE(skills->isUseSkill);
    Frames(1, 0.25);
    EXPECT_FALSE(skills->isUseSkill);
    EXPECT_FALSE(figure);
}

TEST_F(SkillTest, CastsAreRefusedDuringAnyCastPhaseAndTheirOwnCooldown) {
    Image* cd = Overlay(Skill::Accelerate);
    skills->Accelerate();
    Frames(4, 0.25);
    // One second in, Shield has no cooldown of its own yet, so the refusal can only come from the
    // running cast phase.
    skills->Shield();
    EXPECT_FALSE(skills->isShield()) << "another skill's cast phase";
    Frames(8, 0.25);  // 3 s after the first cast
    skills->Shield();
    EXPECT_TRUE(skills->isShield());
    Frames(12, 0.25);  // 6 s
    // Shield's cast phase ran from 3 s to 6 s and is over, which leaves Accelerate's own cooldown
    // as the reason to refuse. A cast that got through would have set the timer back from 6.
    skills->Accelerate();
    EXPECT_FLOAT_EQ(skills->State(Skill::Accelerate).timer, 6) << "its own cooldown: refused, the timer runs on";
    Frames(16, 0.25);  // 10 s
    EXPECT_TRUE(cd->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cd->fillAmount, 0.5f);
    Frames(39, 0.25);  // 19.75 s
    // A quarter second too early: isUseSkill staying false shows that no new cast phase began.
    skills->Accelerate();
    EXPECT_TRUE(skills->isAccelerate());
    EXPECT_FALSE(skills->isUseSkill);
    EXPECT_TRUE(cd->gameObject()->activeSelf());
    Frames(1, 0.25);  // exactly 20 s
    EXPECT_FALSE(skills->isAccelerate());
    EXPECT_FALSE(cd->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(skills->State(Skill::Accelerate).timer, 0);
    skills->Accelerate();
    EXPECT_TRUE(skills->isAccelerate());
}

TEST_F(SkillTest, ACastOfNoSuchSkillIsAProgrammerError) {
    // Asserts where asserts are compiled in; elsewhere nothing is cast.
    EXPECT_DEBUG_DEATH(skills->Cast(static_cast<Skill>(kSkillCount)), "no such skill");
    EXPECT_FALSE(skills->isUseSkill);
    EXPECT_FALSE(skills->hero);
}

TEST_F(SkillTest, APauseOfAMinuteDoesNotShortenACooldown) {
    skills->Invisible();
    Frames(40, 0.25);
    Time::timeScale(0);
    // 240 x 0.25 s is a minute of real time. The timer must still read 10 afterwards, and 40 more
    // frames must complete the 20 s.
    Frames(240, 0.25);
    Time::timeScale(1);
    EXPECT_FLOAT_EQ(skills->State(Skill::Invisible).timer, 10);
    Frames(39, 0.25);
    EXPECT_TRUE(skills->isInvisible());
    Frames(1, 0.25);
    EXPECT_FALSE(skills->isInvisible());
}

TEST_F(SkillTest, APauseHoldsTheCastPhaseAndTheArmingDelay) {
    skills->Lightning();
    Frames(4, 0.25);
    Time::timeScale(0);
    Frames(240, 0.25);
    EXPECT_TRUE(skills->isUseSkill);
    EXPECT_TRUE(skills->hero);
    EXPECT_FALSE(skills->lightningAttack());
    Time::timeScale(1);
    Frames(5, 0.25);  // 2.25 s of game time
    EXPECT_FALSE(skills->lightningAttack());
    Frames(1, 0.25);
    EXPECT_TRUE(skills->lightningAttack());
    // Arming comes at 2.5 s and the cast phase ends at 3 s, so for two frames the skill is armed
    // while the field is still stopped.
    EXPECT_TRUE(skills->isUseSkill);
    Frames(2, 0.25);
    EXPECT_FALSE(skills->isUseSkill);
}

TEST_F(SkillTest, DelayedStepsComeTwoAndAHalfSecondsAfterTheCast) {
    struct Case {
        Skill skill;
        const char* mine;   // shown under the player's buildings
        const char* foes;   // shown under the opponents' buildings
        bool neutral;       // the target marker under the neutral one too
    };
    const Case cases[] = {
        {Skill::Accelerate, "SpinPortalBlue", nullptr, false},
        {Skill::Lightning, nullptr, "CFX3_Vortex_Air (Blue)", false},
        {Skill::Shield, "EarthShield", nullptr, false},
        {Skill::SlowDown, nullptr, "SpinPortalGold", false},
        {Skill::Frozen, nullptr, "CFX3_Vortex_Air (Blue)", false},
        {Skill::Invincible, "CFX3_Vortex_Air (Blue)", "CFX3_Vortex_Air (Blue)", true},
        {Skill::DoubleTheCommotion, "Gold aura", nullptr, false},
    };
    for (const auto& c : cases) {
        // Every case gets a new field, because visuals and cooldowns of the previous skill would
        // otherwise show up in the checks.
        Engine::Get().Reset();
        SetUp();
        GameObject* mine = Site(1, "castle", kRedLayer, 5, Vec3(-6, 0, 0));
        GameObject* foe = Site(2, "castle", kGreenLayer, 5, Vec3(6, 0, 0));
        GameObject* nobody = Site(3, "castle", kNeutralLayer, 5, Vec3(0, 0, 6));
        Frames(1, 0);
        // Accepts a missing child as not shown. The two SpinPortal effects are no children of a
        // Site, so before the delayed step Find may have nothing to return, where Shown would
        // dereference null.
        auto shows = [&](GameObject* b, const char* what) {
            Transform* t = b->transform()->Find(what);
            return t && t->gameObject()->activeSelf();
        };
        skills->Cast(c.skill);
        // 2.25 s after the cast nothing may be visible yet; the single frame further down reaches
        // 2.5 s.
        Frames(9, 0.25);
        SCOPED_TRACE(SkillName(c.skill));
        if (c.mine) { EXPECT_FALSE(shows(mine, c.mine)); }
        if (c.foes) { EXPECT_FALSE(shows(foe, c.foes)); }
        Frames(1, 0.25);
        if (c.mine) { EXPECT_TRUE(shows(mine, c.mine)); }
        if (c.foes) { EXPECT_TRUE(shows(foe, c.foes)); }
        // Checked for every skill: Invincible marks the neutral building too, and the others must
        // leave it alone.
        EXPECT_EQ(shows(nobody, "CFX3_Vortex_Air (Blue)"), c.neutral);
        EXPECT_EQ(skills->lightningAttack(), c.skill == Skill::Lightning);
        EXPECT_EQ(skills->frozenAttack(), c.skill == Skill::Frozen);
        EXPECT_EQ(skills->invincibleAttack(), c.skill == Skill::Invincible);
    }
}

TEST_F(SkillTest, ShieldAndAuraVisualsGoWithTheirCooldown) {
    GameObject* mine = Site(1, "castle", kRedLayer, 5, Vec3(-6, 0, 0));
    Site(2, "castle", kGreenLayer, 5, Vec3(6, 0, 0));
    Frames(1, 0);
    CastAndWait(Skill::Shield);
    CastAndWait(Skill::DoubleTheCommotion);
    EXPECT_TRUE(Shown(mine, "EarthShield"));
    EXPECT_TRUE(Shown(mine, "Gold aura"));
    // The two casts have used 24 of the 80 frames in Shield's 20 s. The aura was cast 3 s later,
    // so it outlasts the shield by the 12 frames that follow.
    Frames(80 - 24, 0.25);
    EXPECT_FALSE(skills->isShield());
    EXPECT_FALSE(Shown(mine, "EarthShield"));
    EXPECT_TRUE(Shown(mine, "Gold aura"));
    Frames(12, 0.25);
    EXPECT_FALSE(Shown(mine, "Gold aura"));
}

TEST_F(SkillTest, FrozenAndLightningArmedTogetherServeOneTapEach) {
    GameObject* mine = Site(1, "castle", kRedLayer, 12, Vec3(-6, 0, 0));
    GameObject* foe = Site(2, "barracks", kYellowLayer, 12, Vec3(6, 0, 0));
    Frames(1, 0);
    CastAndWait(Skill::Frozen);
    CastAndWait(Skill::Lightning);
    ASSERT_TRUE(skills->frozenAttack());
    ASSERT_TRUE(skills->lightningAttack());

    // A building that neither skill can hit leaves both of them armed.
    Press(mine->transform()->position());
    EXPECT_TRUE(skills->frozenAttack()) << "the player's own building does not take it";
    EXPECT_TRUE(cm->generationLocationOld.empty()) << "nor is it selected";

    // Frozen is served first. The troops inside stay, which tells a freeze from a lightning
    // strike, and the shared marker goes out although lightning is still armed.
    Press(foe->transform()->position());
    EXPECT_FALSE(skills->frozenAttack());
    EXPECT_TRUE(skills->lightningAttack());
    EXPECT_TRUE(Arch(foe)->isFrozen);
    EXPECT_TRUE(foe->GetComponent<AIManager>()->isFrozen);
    EXPECT_GT(Arch(foe)->num, 1);
    EXPECT_FALSE(Shown(foe, "CFX3_Vortex_Air (Blue)"));

    Press(foe->transform()->position());
    EXPECT_FALSE(skills->lightningAttack());
    // Can be compared exactly because Press lets no time pass in which the building could grow.
    EXPECT_DOUBLE_EQ(Arch(foe)->num, 0);
}

TEST_F(SkillTest, TheMeteoriteSparesNoTeamWithinItsRadius) {
    Site(1, "castle", kRedLayer, 5, Vec3(-10, 0, -8));
    Site(2, "castle", kYellowLayer, 5, Vec3(10, 0, -8));
    GameObject* tower = Site(3, "pagoda", kGreenLayer, 5, Vec3(10, 0, 8));
    GameObject* range = GameObject::Create("range", tower->transform());
    auto* p = range->AddComponent<Pagoda>();
    // The watchtower keeps its own list of troops in range, apart from the team lists, and a kill
    // has to reach both.
    cm->pagoda.emplace_back(range);
    Frames(1, 0);

    const Vec3 at(4, 0, 2);
    struct Placed {
        const char* colour;
        Vec3 offset;
        bool hit;
    };
    // The farthest hit lies 0.9 from the centre and the nearest miss 1.2. The two reds sit side by
    // side in their list, so a loop that steps on after removing one would skip the other.
    const Placed crowd[] = {
        {"red", {0.5f, 0, 0}, true},     {"red", {-0.3f, 0, 0.3f}, true},  // neighbours in one list
        {"yellow", {0, 0, 0}, true},     {"green", {0, 0, 0.9f}, true},   {"blue", {-0.6f, 0, -0.6f}, true},
        {"blue", {1.2f, 0, 0}, false},   {"red", {0, 0, -1.5f}, false},
    };
    std::vector<Ref<GameObject>> troops;
    for (const auto& c : crowd) {
        GameObject* t = MakeTroop(c.colour, std::string("infantry-") + c.colour);
        t->transform()->position(at + c.offset);
        cm->AddList(LayerMask::NameToLayer(c.colour), t);
        p->role.emplace_back(t);
        troops.emplace_back(t);
    }
    // Unlike lightning, this skill is armed by the call itself, with no delay to wait out.
    skills->Meteorite();
    ASSERT_TRUE(skills->meteoriteAttack());
    Press(at);
    EXPECT_FALSE(skills->meteoriteAttack());
    ASSERT_TRUE(skills->eff);
    // At 0.75 s the fireball is still in the air; two more frames, at 1.25 s, must find it landed
    // and gone.
    Frames(3, 0.25);
    EXPECT_EQ(AllTroops(), 7u) << "still falling";
    Frames(2, 0.25);
    EXPECT_FALSE(skills->eff);
    EXPECT_TRUE(GameObject::Find("M_3D_SmokeBomb_01"));
    // A reference to a destroyed troop reads as false, so this compares death with the expected
    // hit.
    for (size_t i = 0; i < troops.size(); ++i) EXPECT_EQ(!troops[i], crowd[i].hit) << i;
    EXPECT_EQ(cm->Troops(Team::red).size(), 1u);
    EXPECT_TRUE(cm->Troops(Team::yellow).empty());
    EXPECT_TRUE(cm->Troops(Team::green).empty());
    EXPECT_EQ(cm->Troops(Team::blue).size(), 1u);
    EXPECT_EQ(p->role.size(), 2u);
    for (auto& r : p->role) EXPECT_TRUE(r) << "no watchtower keeps a dead troop";
}

TEST_F(SkillTest, AMeteoriteTapOffTheGroundIsSpent) {
    Frames(1, 0);
    skills->Meteorite();
    Press(Vec3(200, 0, 0));  // outside the ground
    // The tap lies far beyond the ground's edge at 30, so the ray meets nothing; the skill is
    // disarmed all the same and no fireball appears.
    EXPECT_FALSE(skills->meteoriteAttack());
    EXPECT_FALSE(skills->eff);
}

}  // namespace
}  // namespace qv
