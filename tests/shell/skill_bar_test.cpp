// The HUD's skill bar: the buttons of the heroes taken into battle, in their slots.
#include "shell/skill_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "shell/ui_manager.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

// Lays out the skill bar on a bare DataManager and UIManager and checks which buttons show, in
// what order and where. The deployed heroes are entered both in the store, as "up" under their
// number, and in the record's list before LayOutSkillBar runs. No frames are stepped: the layout
// must be finished when the call returns.
class SkillBarTest : public test::EngineTest {
protected:
    DataManager* data = nullptr;
    UIManager* ui = nullptr;

    // Also called by hand for each case, so it must be repeatable: it empties the store and
    // replaces both pointers.
    void SetUp() override {
        EngineTest::SetUp();
        Store::OpenInMemory();
        Store::DeleteAll();
        Engine::BuildScope scope;
        data = GameObject::Create("DataManager")->AddComponent<DataManager>();
        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Store::Close();
    }
};

// Slots fill by skill number and not by the order of picking: 7, 1, 4 becomes 1, 4, 7.
TEST_F(SkillBarTest, ShowsTheDeployedHeroesFromTheLeftInSkillOrder) {
    struct Case {
        const char* what;
        std::vector<int> deployed;  // in the order the gallery took them
        std::vector<int> slots;     // skill index shown in each slot, left to right
    };
    const Case cases[] = {
        {"no hero", {}, {}},
        {"heroes 7, 1 and 4", {7, 1, 4}, {1, 4, 7}},
        {"one hero", {8}, {8}},
    };
    for (const auto& c : cases) {
        Engine::Get().Reset();
        // The reset has just destroyed the objects that `data` and `ui` pointed to, so they are
        // rebuilt before use.
        SetUp();
        for (int i = 0; i < 9; ++i) {
            GameObject* b = GameObject::Create("skill" + std::to_string(i));
            // Buttons start hidden, so one that shows was switched on by the layout.
            b->SetActive(false);
            ui->heroSkill[static_cast<size_t>(i)] = b;
        }
        for (int k = 0; k < 3; ++k) {
            GameObject* slot = GameObject::Create("slot" + std::to_string(k));
            slot->transform()->position(Vec3(100.f * (k + 1), 40, 0));
            ui->pos.emplace_back(slot);
        }
        for (int i : c.deployed) {
            Store::SetString(std::to_string(i), "up");
            data->heroNum.push_back(i);
        }
        // Hero 3 is in none of the cases; a stored "down" must not bring its button up.
        Store::SetString("3", "down");
        LayOutSkillBar(*ui);
        ASSERT_EQ(ui->hero.size(), c.slots.size()) << c.what;
        for (size_t k = 0; k < c.slots.size(); ++k) {
            GameObject* b = ui->hero[k].get();
            EXPECT_EQ(b->name, "skill" + std::to_string(c.slots[k])) << c.what;
            EXPECT_TRUE(b->activeSelf()) << c.what;
            EXPECT_EQ(b->transform()->position(), Vec3(100.f * (k + 1), 40, 0)) << c.what;
        }
        // Counting over all nine buttons catches one that is shown without being listed in `hero`.
        int shown = 0;
        for (auto& b : ui->heroSkill) shown += b->activeSelf();
        EXPECT_EQ(shown, static_cast<int>(c.slots.size())) << c.what;
    }
}

}  // namespace
}  // namespace qv
