// The level ladder: which buttons open, what choosing one shows in the hub's level details, and the
// details' battle button.
#include "menu/level_select.h"

#include <gtest/gtest.h>

#include <set>

#include "flow_fixture.h"
#include "menu/main_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace qv {
namespace {

// Builds a small hub by hand, holding just the parts a level choice touches, and a ladder of
// buttons that each carry a LevelSelect. A test stores its wins and records first, then calls
// Build, whose single frame lets the buttons take up their state. Clicks go straight to the
// buttons' events, and the outcome is read from the hub's labels, the player record and the active
// scene. Cases that need another set of wins reset the engine and create the surviving objects
// again.
class LevelSelectTest : public test::FlowTest {
protected:
    MainManager* menu = nullptr;
    GameObject* levels = nullptr;

    /// The hub's level details and a ladder of `count` buttons (plus extra siblings by name).
    void Ladder(int count, std::vector<std::string> extra = {}) {
        Engine::BuildScope scope;
        menu = GameObject::Create("MainManager")->AddComponent<MainManager>();
        GameObject* info = GameObject::Create("levelInformation");
        menu->levelInformation = info;
        // The details start hidden, so a click that opens them can be told from one that is
        // ignored.
        info->SetActive(false);
        menu->crown = GameObject::Create("crown");
        menu->level = GameObject::Create("level")->AddComponent<Text>();
        menu->clearanceRecord = GameObject::Create("clearanceRecord")->AddComponent<Text>();
        menu->masterRecords = GameObject::Create("masterRecords")->AddComponent<Text>();
        menu->levelBattle = GameObject::Create("levelBattle")->AddComponent<Button>();
        levels = GameObject::Create("levels");
        // Each number goes in at its own index, ahead of the extra names: a count of 2 with boss
        // and -3 gives 1, 2, boss, -3.
        for (int n = 1; n <= count; ++n) extra.insert(extra.begin() + (n - 1), std::to_string(n));
        for (const std::string& name : extra) {
            GameObject* b = GameObject::Create(name, levels->transform());
            b->AddComponent<Button>();
            // The order matters, as ChildShown goes by index: 0 closed, 1 number, 2 lock, 3 new.
            // They are created before LevelSelect is added.
            for (const char* child : {"closed", "number", "lock", "new"}) GameObject::Create(child, b->transform());
            b->AddComponent<LevelSelect>();
        }
    }
    void Build(int count, std::vector<std::string> extra = {}) {
        Ladder(count, std::move(extra));
        Frames(1);
    }
    // The name must be on the ladder, since the result of Find is used without a check.
    GameObject* ButtonOf(const std::string& name) const { return levels->transform()->Find(name)->gameObject(); }
    bool ChildShown(const std::string& name, size_t i) const {
        return ButtonOf(name)->transform()->GetChild(i)->gameObject()->activeSelf();
    }
    void Click(const std::string& name) {
        ButtonOf(name)->GetComponent<Button>()->onClick.Invoke();
    }
    static void Win(int n) { Store::SetString("Level" + std::to_string(n), "win"); }
};

// The levels stored as won, and the levels expected to be open as a result.
struct OpenCase {
    const char* name;
    std::set<int> won;
    std::set<int> open;
};

// Level 1 is open from the start, and any other needs the win just before it. A level's own win
// does not open it: with only level 2 won, levels 1 and 3 open while 2 stays closed, yet still
// counts as won.
TEST_F(LevelSelectTest, ALevelOpensOnceTheOneBeforeItIsWon) {
    const OpenCase cases[] = {
        {"fresh install", {}, {1}},
        {"level 1 won", {1}, {1, 2}},
        {"levels 1 and 2 won", {1, 2}, {1, 2, 3}},
        {"only level 2 won", {2}, {1, 3}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The order counts: the old scene goes first, then the stored wins, then the player record
        // and its companions are made anew, and only then are the case's wins stored and the
        // ladder built.
        Engine::Get().Reset();
        Store::DeleteAll();
        Survivors();
        for (int n : c.won) Win(n);
        Build(4);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            const std::string name = std::to_string(n);
            const bool open = c.open.count(n) > 0, won = c.won.count(n) > 0;
            const auto* sel = ButtonOf(name)->GetComponent<LevelSelect>();
            EXPECT_EQ(sel->isSelect, open);
            EXPECT_EQ(sel->isWin, won);
            // An open level drops its lock visuals and marks itself until won; a closed one keeps its look.
            EXPECT_EQ(ChildShown(name, 0), !open);
            EXPECT_TRUE(ChildShown(name, 1));
            EXPECT_EQ(ChildShown(name, 2), !open);
            // The new mark goes only when a level is both open and won. A closed level keeps it
            // even if won, as level 2 does in the last case.
            EXPECT_EQ(ChildShown(name, 3), !open || !won);
            Click(name);
            EXPECT_EQ(menu->levelInformation->activeSelf(), open) << "only an open level takes the click";
            // Hidden again, so the next click is judged by its own effect.
            menu->levelInformation->SetActive(false);
        }
    }
}

TEST_F(LevelSelectTest, AButtonThatIsNotALevelNumberStaysClosed) {
    // This win opens level 2, which shows that the ladder works and that the odd names stay closed
    // because of what they are. The name -3 reads as a number but is no level.
    Win(1);
    Build(2, {"boss", "-3"});
    for (const char* name : {"boss", "-3"}) {
        EXPECT_FALSE(ButtonOf(name)->GetComponent<LevelSelect>()->isSelect) << name;
        EXPECT_TRUE(ChildShown(name, 0)) << name;
    }
    EXPECT_TRUE(ButtonOf("2")->GetComponent<LevelSelect>()->isSelect);
}

// A stored best time and the master record, both in seconds, with the texts and the crown they
// should produce.
struct RecordCase {
    const char* name;
    bool won;
    float best, master;
    bool crown;
    const char* bestText;
    const char* masterText;
};

// The crown needs a win and a time strictly below the master record. Times lose their fraction:
// 95.4 s shows as 00:01:35, and 3725.9 s is 1 h, 2 min and 5 s. Without a win the best time stays
// blank even if one is stored.
TEST_F(LevelSelectTest, ChoosingALevelShowsItsBestTimeAgainstTheMasterRecord) {
    const RecordCase cases[] = {
        {"beaten", true, 95.4f, 120, true, "00:01:35", "00:02:00"},
        {"equal is not beaten", true, 120, 120, false, "00:02:00", "00:02:00"},
        {"slower", true, 3725.9f, 120, false, "01:02:05", "00:02:00"},
        {"not won yet", false, 95.4f, 165, false, "", "00:02:45"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Store::DeleteAll();
        // The audio backend is kept across the cases, so its plays are cleared for the count of
        // exactly one below.
        audio->ClearRecords();
        Survivors();
        Win(1);
        Win(2);
        if (c.won) Win(3);
        Store::SetFloat("ClearanceRecord3", c.best);
        // The list counts from 0, so level 3 is entry 2. It is set after Survivors, which has just
        // made a new player record.
        Data().masterRecords[2] = c.master;
        Build(4);
        // The crown starts in the opposite state, so the check passes only if the click sets it.
        menu->crown->SetActive(!c.crown);
        Click("3");
        EXPECT_TRUE(menu->levelInformation->activeSelf());
        EXPECT_EQ(menu->crown->activeSelf(), c.crown);
        EXPECT_EQ(menu->clearanceRecord->text, c.bestText);
        EXPECT_EQ(menu->masterRecords->text, c.masterText);
        EXPECT_EQ(menu->level->text, "Level 03");
        EXPECT_EQ(PlaysOf("Sound/map_select"), 1u);
    }
}

struct TitleCase {
    Language language;
    int level;
    const char* title;
};

TEST_F(LevelSelectTest, TheLevelTitlePadsOneDigitLevelsInEveryLanguage) {
    const TitleCase cases[] = {
        {Language::AR, 12, "مستوى 12"}, {Language::AR, 7, "مستوى 07"}, {Language::EN, 9, "Level 09"},
        {Language::EN, 10, "Level 10"},  {Language::CN, 3, "关卡 03"},  {Language::CN, 35, "关卡 35"},
    };
    // Winning levels 1 to 34 opens all 35, so every level in the table takes its click.
    for (int n = 1; n < 35; ++n) Win(n);
    Build(35);
    for (const TitleCase& c : cases) {
        // The language changes after the ladder is built, so the title has to be composed at the
        // click.
        SetLanguage(c.language);
        Click(std::to_string(c.level));
        EXPECT_EQ(menu->level->text, c.title) << c.level;
    }
}

// Choosing 3 and then 2 must leave one handler, for level 2. If handlers piled up, one press would
// run both.
TEST_F(LevelSelectTest, TheBattleButtonPlaysTheLevelChosenLast) {
    Win(1);
    Win(2);
    Build(3);
    Click("3");
    Click("2");
    ASSERT_EQ(menu->levelBattle->onClick.listenerCount(), 1u) << "each choice replaces the handler";
    menu->levelBattle->onClick.Invoke();
    EXPECT_EQ(Data().levelName, "2");
    // The battle button starts an asynchronous load, so the scene changes only after that many
    // frames; two more leave some margin.
    Frames(SceneManager::kAsyncLoadFrames + 2);
    // Index 2 is the transition scene and not level 2. The level itself is loaded from there by
    // the name in the player record.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

}  // namespace
}  // namespace qv
