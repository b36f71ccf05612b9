// The shop's draws and the barracks' galleries in the game's own hub: prices and balances, what a draw
// takes and what its collection grants, the line-up of three, unlocks, the wraps, grades and skins.
#include <gtest/gtest.h>

#include <limits>

#include "menu_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"

namespace qv {
namespace {

// Adds to the hub fixture a press that also selects, a look-up of gallery entries by name and a
// way to read which model is on show.
class ShopTest : public test::MenuTest {
protected:
    // A press as the pointer makes it: the control becomes the selected object, then its handlers run.
    static void Press(GameObject* control) {
        // A failed assertion here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(control);
        // Invoke does not touch the selection, so a handler that asks which control is selected
        // would otherwise find the one before.
        EventSystem::SetSelectedGameObject(control);
        control->GetComponent<Button>()->onClick.Invoke();
    }
    // Gives null when the list has no entry of that name, which Press then reports as a failure.
    static GameObject* Entry(const Ref<ScrollRect>& list, const std::string& name) {
        Transform* t = list->content->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // A missing showcase, model, renderer or mesh gives an empty name, so the comparison fails
    // with a readable message and nothing null is dereferenced.
    static std::string MeshOf(GameObject* showcase) {
        Transform* model = showcase ? showcase->transform()->Find("model") : nullptr;
        MeshRenderer* r = model ? model->gameObject()->GetComponent<MeshRenderer>() : nullptr;
        return r && r->mesh ? r->mesh->name : "";
    }
};

// The balances stand on both sides of the two prices, 225 and 2025 (ten draws for the price of
// nine). The negative ones must pay for nothing, even the smallest int32, from which a price
// cannot be subtracted without overflow.
TEST_F(ShopTest, DrawButtonsFollowTheBalance) {
    struct Case {
        int32_t diamonds;
        bool single, ten;
    };
    const Case cases[] = {{224, false, false}, {225, true, false}, {2024, true, false}, {2025, true, true},
                          {-5, false, false}, {std::numeric_limits<int32_t>::min(), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        Store::SetInt("Diamonds", c.diamonds);
        MainManager& m = Hub();
        m.ShopBtn();
        // Hero and building draws cost the same, so one expected value serves both buttons of a
        // size.
        for (auto [button, price, on] : {std::tuple{m.heroDrawBtn, m.heroDrawNum, c.single},
                                         std::tuple{m.architectureDrawBtn, m.architecturalDrawNum, c.single},
                                         std::tuple{m.heroDrawTenBtn, m.heroDrawTenNum, c.ten},
                                         std::tuple{m.architectureDrawTenBtn, m.architecturalDrawTenNum, c.ten}}) {
            EXPECT_EQ(button->interactable, on) << button->gameObject()->name;
            EXPECT_EQ(price->color == Color::White(), on) << "the price is white when it can be paid, else red";
        }
    }
}

// 300 - 225 leaves 75 at the draw, and the shard count goes from 4 to 5 only when "get" is
// pressed. That collection also counts one draw for the day, which lights the daily tip unless the
// goal was claimed already.
TEST_F(ShopTest, ASingleHeroDrawTakesItsPriceAtOnceAndGrantsItsShardOnCollection) {
    struct Case {
        bool claimedToday;
        bool tip;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.claimedToday);
        Store::DeleteAll();
        // DeleteAll also removed the language the fixture had stored. It and the sign-in must be
        // back before the hub loads, as the sign-in keeps the start-up from clearing the day's
        // "hero" claim.
        Store::SetInt("Language", 0);
        SignedInToday();
        Store::SetInt("Diamonds", 300);
        Store::SetInt("Fragment", 4);
        if (c.claimedToday) Store::SetString("hero", "true");
        MainManager& m = Hub();
        m.ShopBtn();
        m.heroDrawBtn->onClick.Invoke();
        EXPECT_EQ(Store::GetInt("Diamonds", 0), 75);
        EXPECT_EQ(m.diamondText->text, "75");
        EXPECT_FALSE(m.heroDrawBtn->interactable) << "75 diamonds pay no further draw";
        EXPECT_TRUE(m.heroDraw->activeSelf());
        EXPECT_EQ(Store::GetInt("Fragment", 0), 4) << "nothing granted before the collection";
        Seconds(0.6);
        EXPECT_NEAR(m.heroRay->transform()->localScale().x, 1, 1e-4);
        // Goes through the overlay's own button, so its wiring to the collection is tested too.
        Press(m.heroDraw->transform()->Find("get")->gameObject());
        EXPECT_FALSE(m.heroDraw->activeSelf());
        EXPECT_EQ(Store::GetInt("Fragment", 0), 5);
        EXPECT_EQ(Store::GetInt("HeroDay", 0), 1);
        EXPECT_EQ(m.dailyBtnTip->activeSelf(), c.tip);
    }
}

// 2025 diamonds pay for exactly one draw of ten and leave 0, and the shards go from 3 to 13.
TEST_F(ShopTest, ATenBuildingDrawDealsItsCardsAndGrantsTen) {
    Store::SetInt("Diamonds", 2025);
    Store::SetInt("ArchitectureFragment", 3);
    MainManager& m = Hub();
    m.ShopBtn();
    m.architectureDrawTenBtn->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("Diamonds", -1), 0);
    Seconds(0.9);
    const auto slots = m.architectureTenSr->content->transform()->children();
    ASSERT_EQ(slots.size(), 10u);
    // There may be more cards than slots, but never fewer, since the loop below indexes the cards
    // by slot.
    ASSERT_GE(m.architectureImg.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        Image* card = m.architectureImg[i].get();
        // Compares positions by distance, so a card may be off its slot by less than half a unit
        // in any direction.
        EXPECT_LT(glm::length(card->transform()->position() - slots[i]->position()), 0.5f) << "card " << i;
        EXPECT_NEAR(card->transform()->localScale().x, 0.7f, 1e-3);
        EXPECT_NEAR(card->color.a, 1, 1e-3);
    }
    Press(m.architectureDrawTen->transform()->Find("get")->gameObject());
    EXPECT_EQ(Store::GetInt("ArchitectureFragment", 0), 13);
    EXPECT_FALSE(Store::HasKey("HeroDay")) << "building shards count nothing for the day";
    Seconds(0.9);
    const Vec3 centre = m.architectureDrawTen->transform()->position();
    // Goes over every card and not just the ten dealt, since each has to be shrunk and back at the
    // centre for the next deal.
    for (const Ref<Image>& card : m.architectureImg) {
        EXPECT_LT(glm::length(card->transform()->position() - centre), 0.5f) << "the next deal starts from the centre";
        EXPECT_NEAR(card->transform()->localScale().x, 0, 1e-3);
    }
}

// Sums that would pass the largest int32 stay at that value. The shard count starts there, and the
// diamonds are put 10 below it before 75 are added.
TEST_F(ShopTest, CollectionsAndTheAdvertisementRewardSaturate) {
    Store::SetInt("Diamonds", 150);
    Store::SetInt("Fragment", std::numeric_limits<int32_t>::max());
    MainManager& m = Hub();
    m.ShopBtn();
    EXPECT_FALSE(m.heroDrawBtn->interactable);
    m.AddDiamondsAd();
    EXPECT_EQ(Store::GetInt("Diamonds", 0), 225);
    EXPECT_EQ(m.diamondText->text, "225");
    EXPECT_TRUE(m.heroDrawBtn->interactable) << "75 diamonds lift 150 to the single price";
    EXPECT_TRUE(m.architectureDrawBtn->interactable);
    EXPECT_FALSE(m.heroDrawTenBtn->interactable);
    // Called directly, without the button. The 225 diamonds pay for this one draw, and its shard
    // is the one that must not overflow the count.
    m.HeroDraw();
    m.GetHeroDraw();
    EXPECT_EQ(Store::GetInt("Fragment", 0), std::numeric_limits<int32_t>::max()) << "never wraps negative";
    Store::SetInt("Diamonds", std::numeric_limits<int32_t>::max() - 10);
    m.AddDiamondsAd();
    EXPECT_EQ(Store::GetInt("Diamonds", 0), std::numeric_limits<int32_t>::max());
}

// The limit refuses a fourth hero without changing the line-up or the stored state. Once a place
// is free, the same hero can go up.
TEST_F(ShopTest, AtMostThreeHeroesAreDeployed) {
    for (const char* k : {"1", "4", "6"}) Store::SetString(k, "up");
    // "lock" is the state of a hero that is owned but not deployed, in spite of the word;
    // unlocking a hero stores this value.
    Store::SetString("2", "lock");
    MainManager& m = Hub();
    m.Hero();
    Press(Entry(m.heroSr, "2"));
    EXPECT_EQ(m.index, 2);
    EXPECT_TRUE(m.up->gameObject()->activeSelf());
    m.up->onClick.Invoke();
    EXPECT_TRUE(m.heroText->activeSelf()) << "the limit message";
    EXPECT_EQ(Data().heroNum, (std::vector<int32_t>{1, 4, 6}));
    EXPECT_EQ(Store::GetString("2"), "lock");
    Seconds(1.1);
    EXPECT_FALSE(m.heroText->activeSelf()) << "the message rises, fades and hides";

    // Sets the hero on view directly, in place of a press on its gallery entry, because HeroDown
    // and HeroUp act on index.
    m.index = 4;
    m.HeroDown();
    EXPECT_EQ(Store::GetString("4"), "down");
    m.index = 2;
    m.HeroUp();
    // A hero deployed during the visit joins at the end, so the list is 1, 6, 2 and not in key
    // order.
    EXPECT_EQ(Data().heroNum, (std::vector<int32_t>{1, 6, 2}));
    EXPECT_EQ(Store::GetString("2"), "up");
    EXPECT_TRUE(m.down->gameObject()->activeSelf());
}

// Four heroes are stored as "up", but the line-up takes the first three in key order, 0, 2 and 5,
// and leaves out 7.
TEST_F(ShopTest, DamagedHeroKeysReadAsLockedAndTheLineUpKeepsTheFirstThree) {
    for (const char* k : {"0", "2", "5", "7"}) Store::SetString(k, "up");
    Store::SetString("3", "xyz");
    MainManager& m = Hub();
    EXPECT_EQ(Data().heroNum, (std::vector<int32_t>{0, 2, 5}));
    m.index = 3;
    // Right and then Left goes to hero 4 and back, so that the view is drawn for hero 3 from its
    // stored value.
    m.Right();
    m.Left();
    EXPECT_TRUE(m.heroLock->gameObject()->activeSelf()) << "an unknown value is a locked hero";
    EXPECT_FALSE(m.up->gameObject()->activeSelf());
    bool logged = false;
    // Looks for the key with its quotation marks, so a 3 elsewhere in a message does not count.
    for (const std::string& w : warnings) logged |= w.find("\"3\"") != std::string::npos;
    EXPECT_TRUE(logged);
}

// 57 shards less the price of 50 leave 7. The hero then counts in GetHero and can be deployed, but
// is not deployed by the purchase itself.
TEST_F(ShopTest, UnlockingAHeroSpendsFiftyShards) {
    Store::SetInt("Fragment", 57);
    MainManager& m = Hub();
    m.Hero();
    Press(Entry(m.heroSr, "3"));
    EXPECT_TRUE(m.heroLock->interactable);
    EXPECT_EQ(m.heroShardsNum->text, "57/50");
    EXPECT_FALSE(m.skillDescription->text.empty());
    // Held as a Ref to see later that this very model was destroyed and not merely hidden.
    const Ref<GameObject> first = m.heros;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "shopHero3");
    m.heroLock->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("Fragment", -1), 7);
    EXPECT_EQ(Store::GetString("3"), "lock");
    EXPECT_EQ(Store::GetInt("GetHero", 0), 1);
    EXPECT_TRUE(m.up->gameObject()->activeSelf());
    EXPECT_FALSE(m.heroLock->gameObject()->activeSelf());

    // Written behind the open view; the step to hero 4 reads the balance again.
    Store::SetInt("Fragment", 49);
    m.Right();
    Frames(1);
    EXPECT_FALSE(m.heroLock->interactable) << "49 shards do not unlock hero 4";
    EXPECT_EQ(m.heroShardsNum->text, "49/50");
    EXPECT_FALSE(first) << "the old model goes when the hero changes";
    ASSERT_TRUE(m.heros);
    EXPECT_EQ(m.heros->name, "shopHero4");
}

// Heroes run from 0 to 8 and grades from 1 to 5, and both wrap at either end: left of hero 0 is 8,
// left of grade 1 is 5.
TEST_F(ShopTest, HeroesAndGradesWrapAround) {
    MainManager& m = Hub();
    m.index = 0;
    m.Left();
    EXPECT_EQ(m.index, 8);
    m.Right();
    EXPECT_EQ(m.index, 0);
    const Ref<GameObject> shown = m.heros;
    ASSERT_TRUE(shown);
    m.HeroIntroductionReturn();
    Frames(1);
    EXPECT_FALSE(shown) << "closing the view takes its model";

    // The castle has to be owned already, and "lock" is the stored value that says so.
    Store::SetString("chengbao", "lock");
    m.Architecture();
    Press(Entry(m.buildSr, "chengbao"));
    EXPECT_EQ(m.buildIndex, 1);
    m.BuildLeft();
    Frames(1);
    EXPECT_EQ(m.buildIndex, 5);
    // The grade buttons count from 0, so grade 5 is btn[4].
    EXPECT_TRUE(m.btn[4]->activeSelf());
    EXPECT_FALSE(m.btn[0]->activeSelf());
    EXPECT_EQ(MeshOf(m.builds.get()), "castle-5");
    m.BuildRight();
    Frames(1);
    EXPECT_EQ(m.buildIndex, 1);
    EXPECT_EQ(MeshOf(m.builds.get()), "castle-1");
}

// One shard short of the price and then exactly at it: 79 keeps the button off, 80 turns it on and
// leaves 0.
TEST_F(ShopTest, ALockedKindShowsItsShardsAndUnlocksForEighty) {
    Store::SetInt("ArchitectureFragment", 79);
    MainManager& m = Hub();
    m.Architecture();
    Press(Entry(m.buildSr, "majiu"));
    EXPECT_EQ(m.buildName, "majiu");
    EXPECT_EQ(m.buildsName->text, "Stable");
    EXPECT_FALSE(m.buildLock->interactable);
    EXPECT_EQ(m.buildShardsNum->text, "79/80");
    m.Skip();
    EXPECT_TRUE(m.text->activeSelf()) << "a locked kind has no skins to choose";
    EXPECT_FALSE(m.skipPanel->activeSelf());

    Store::SetInt("ArchitectureFragment", 80);
    // Closing the view and pressing the entry again makes the hub read the new balance.
    m.BuildIntroductionReturn();
    Press(Entry(m.buildSr, "majiu"));
    ASSERT_TRUE(m.buildLock->interactable);
    m.buildLock->onClick.Invoke();
    EXPECT_EQ(Store::GetInt("ArchitectureFragment", -1), 0);
    // As with heroes, "lock" marks a kind that has been bought.
    EXPECT_EQ(Store::GetString("majiu"), "lock");
    EXPECT_TRUE(m.buildGo->gameObject()->activeSelf());
    m.BuildIntroductionReturn();
    // The child named "unlock" is the cover of a locked entry, so it must be gone once the kind is
    // owned.
    EXPECT_FALSE(Entry(m.buildSr, "majiu")->transform()->Find("unlock")->gameObject()->activeSelf());
}

// The key "chengbao" holds both ownership and skin: "lock" is an owned castle in its first skin,
// "buildSnow" one in the snow skin. Reopening the view must therefore show snow straight away.
TEST_F(ShopTest, TheSnowCastleIsStoredAndShownFirstNextTime) {
    Store::SetString("chengbao", "lock");
    Store::SetString("superlative", "21");
    MainManager& m = Hub();
    m.Architecture();
    Press(Entry(m.buildSr, "chengbao"));
    // Moves to grade 2 first; otherwise the return to grade 1 on a change of skin could not be
    // seen.
    m.BuildRight();
    m.Skip();
    ASSERT_TRUE(m.skipPanel->activeSelf());
    EXPECT_FALSE(m.snowImg->transform()->Find("unlock")->gameObject()->activeSelf()) << "level 21 opens the snow skin";
    EXPECT_NEAR(m.forestImg->transform()->localScale().x, 1.2f, 1e-4) << "the forest skin is the one enlarged";
    Press(m.snowImg->gameObject());
    Frames(1);
    EXPECT_EQ(Store::GetString("chengbao"), "buildSnow");
    EXPECT_NEAR(m.snowImg->transform()->localScale().x, 1.2f, 1e-4);
    EXPECT_EQ(MeshOf(m.builds.get()), "castle-snow-1") << "a new skin shows its first grade";
    m.SkipReturn();
    m.BuildIntroductionReturn();
    Press(Entry(m.buildSr, "chengbao"));
    Frames(1);
    EXPECT_EQ(MeshOf(m.builds.get()), "castle-snow-1");
    // The skin has to hold while the grade changes, so the step gives the second snow mesh and not
    // the plain one.
    m.BuildRight();
    Frames(1);
    EXPECT_EQ(MeshOf(m.builds.get()), "castle-snow-2");
}

// The other side of the limit: with 20 as the highest open level the cover stays on the snow skin,
// while 21 removes it.
TEST_F(ShopTest, TheSnowSkinStaysLockedBeforeLevel21) {
    Store::SetString("chengbao", "lock");
    Store::SetString("superlative", "20");
    MainManager& m = Hub();
    m.Architecture();
    Press(Entry(m.buildSr, "chengbao"));
    m.Skip();
    EXPECT_TRUE(m.snowImg->transform()->Find("unlock")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qv
