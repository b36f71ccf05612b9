// A pinned battle: one level, one seed, one fixed step, the bot playing with three heroes, hashed after
// a fixed number of frames. Any change to what the battle computes, or to the order it computes it in,
// moves the hash; a change that only makes the battle faster keeps it.
//
// Renewing the pin: when a change is meant to alter the battle (a rule, a timing, a level, the bot),
// run `build/tests/levels/determinism_test`, check in the failure message that the state it prints is
// what the change should give, copy the new hash into kPinned and say so in the commit message.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/bot.h"
#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "battle/teams.h"
#include "content/build_list.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "progress/store_keys.h"
#include "battle_run_fixture.h"

namespace qv::app {
namespace {

constexpr int kLevel = 11;  // four teams, every building kind, watchtowers
constexpr uint64_t kSeed = 3;
constexpr double kStep = 1.0 / 60.0;
constexpr int kFrames = 90 * 60;
constexpr int kHeroes[3] = {1, 2, 7};  // meteorite, lightning, double growth
constexpr uint64_t kPinned = 0x0ca3c88487e036ad;

// FNV-1a over the bytes of each value.
class Hash {
public:
    template <typename T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ull;
    }
    void Add(const std::string& s) {
        for (char c : s) Add(c);
        Add('\0');
    }
    void Add(const Vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quat& q) {
        Add(q.w);
        Add(q.x);
        Add(q.y);
        Add(q.z);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

struct Snapshot {
    uint64_t hash = 0;
    std::string summary;  // what a person checks before renewing the pin
};

Snapshot TakeSnapshot() {
    Snapshot s;
    Hash h;
    ClickManager* cm = ClickManager::_ClickManager.get();
    if (!cm || !cm->build) return s;
    for (Transform* t : cm->build->transform()->children()) {
        GameObject* b = t->gameObject();
        const ClickArchitecture* ca = b->GetComponent<ClickArchitecture>();
        if (!ca) continue;
        h.Add(b->name);
        h.Add(b->layer);
        h.Add(ca->level);
        h.Add(ca->num);
        h.Add(t->position());
        h.Add(t->rotation());
        s.summary += b->name + ":" + TeamName(b->layer) + " L" + std::to_string(ca->level) + " " +
                     std::to_string(ca->num) + "\n";
    }
    for (Team team : kColourTeams) {
        const std::vector<Ref<GameObject>>& troops = cm->Troops(team);
        h.Add(troops.size());
        for (const Ref<GameObject>& r : troops)
            if (GameObject* troop = r.get()) {
                h.Add(troop->transform()->position());
                h.Add(troop->transform()->rotation());
            }
        s.summary += std::string(ColourName(team)) + " troops " + std::to_string(troops.size()) + "\n";
    }
    h.Add(cm->profit);
    s.summary += "income " + std::to_string(cm->profit) + "\n";
    if (const DataManager* d = DataManager::_dataManager.get()) {
        h.Add(d->defeatedSoldierNum);
        h.Add(d->lostSoldiersNum);
        h.Add(d->occupiedBuildingsNum);
        h.Add(d->lostBuildingsNum);
        s.summary += "captured " + std::to_string(d->occupiedBuildingsNum) + ", lost " +
                     std::to_string(d->lostBuildingsNum) + "\n";
    }
    s.hash = h.value();
    return s;
}

Snapshot PlayPinnedBattle() {
    Engine& e = Engine::Get();
    e.Reset();
    Store::DeleteAll();
    for (int hero : kHeroes) Store::SetString(keys::HeroKey(hero), keys::HeroDeployed);
    Random::Seed(kSeed);
    content::RegisterBuildList();
    EXPECT_TRUE(SceneManager::LoadScene(std::to_string(kLevel)));
    PlayerBot bot(kSeed);
    for (int f = 0; f < kFrames; ++f) {
        bot.Tick();
        e.Step(kStep);
    }
    return TakeSnapshot();
}

using DeterminismTest = test::BattleRunTest;

TEST_F(DeterminismTest, APinnedBattleHashesToItsKeptValue) {
    const Snapshot first = PlayPinnedBattle();
    ASSERT_NE(first.hash, 0u) << "no battle ran";
    // The pin is only worth its keep while the run takes, loses and fights over buildings.
    const DataManager* d = DataManager::_dataManager.get();
    ASSERT_TRUE(d);
    EXPECT_GT(d->occupiedBuildingsNum, 0);
    EXPECT_GT(d->defeatedSoldierNum + d->lostSoldiersNum, 0);

    EXPECT_EQ(first.hash, kPinned) << "the battle after " << kFrames << " frames:\n"
                                   << first.summary << "hash 0x" << std::hex << first.hash;
    const Snapshot second = PlayPinnedBattle();
    EXPECT_EQ(second.hash, first.hash) << "the same run twice in one process differs";
}

}  // namespace
}  // namespace qv::app
