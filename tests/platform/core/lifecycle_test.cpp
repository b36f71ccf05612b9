/*
 * Pins down when component callbacks run and in what order. Recorder components append
 * "id.Callback" to the shared g_log, a test advances the engine with Frames, and the log is
 * compared with the exact sequence expected. Creation and activation write to the log at once,
 * before a frame runs, so several tests clear it between setup and the part they measure. The
 * later tests cover deferred destruction, survivors of a scene unload, late starts and the order
 * kept after many removals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

std::vector<std::string> g_log;

// The id is prefixed to each entry, so one log shows how the callbacks of several components
// interleave.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

TEST_F(Lifecycle, PhasesRunInOrderAndInCreationOrder) {
    // An active object's component wakes and is enabled inside AddComponent, so a has both entries
    // before b exists. Start, Update and LateUpdate are separate passes: each goes through a and b
    // before the next begins.
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
    Frames(1);
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",      "b.OnEnable",
                                         "a.Start", "b.Start",    "a.Update",     "b.Update",
                                         "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(g_log, expected);
}

// A service that notes its turn while a test listens (services stay registered for the process).
bool g_placesListen = false;
struct PlaceRecorder : System {
    std::string id;
    void Step() override {
        if (g_placesListen) g_log.push_back(id);
    }
};

// Destroys its object in LateUpdate, which puts OnDisable and OnDestroy into the log and so shows
// where in the frame the pending destroys are carried out.
struct Leaver : Recorder {
    using Recorder::Recorder;
    void LateUpdate() override {
        Recorder::LateUpdate();
        Destroy(gameObject());
    }
};

TEST_F(Lifecycle, EachServiceRunsAtItsOwnPlaceOfTheFrameWhicheverWasUsedFirst) {
    // Static because the engine keeps the registered pointers after this test ends; a local array
    // would leave them dangling.
    static PlaceRecorder places[static_cast<int>(Phase::Count)];
    const char* names[] = {"Input", "Pointer", "Routines", "Tweens", "Navigation", "Triggers", "SceneLoad", "Render"};
    static_assert(std::size(names) == static_cast<size_t>(Phase::Count));
    // Registering in reverse makes the order of registration the opposite of the order of the
    // phases, so the expected log can come about only if the phase decides.
    for (int p = static_cast<int>(Phase::Count) - 1; p >= 0; --p) {  // the last place first
        places[p].id = names[p];
        Engine::Get().RegisterSystem(static_cast<Phase>(p), &places[p]);
    }
    GameObject::Create("a")->AddComponent<Leaver>("a");
    // Drops a.Awake and a.OnEnable, which AddComponent has already logged, so that the log holds a
    // single frame.
    g_log.clear();
    g_placesListen = true;
    Frames(1);
    g_placesListen = false;
    const std::vector<std::string> expected = {
        "Input",    "Pointer",      "a.Start",     "a.Update",    "Routines",  "Tweens", "Navigation",
        "Triggers", "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "SceneLoad", "Render"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(Lifecycle, InactiveObjectsDoNothingUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    // The child is active itself, but its parent is not, so even Awake is held back until the
    // parent is activated.
    Frames(2);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Frames(1);
    std::vector<std::string> expected = {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"};
    EXPECT_EQ(g_log, expected);
    g_log.clear();
    parent->SetActive(false);
    // OnDisable runs inside SetActive(false); no frame is needed.
    EXPECT_EQ(g_log, std::vector<std::string>{"c.OnDisable"});
}

TEST_F(Lifecycle, DestroyInsideUpdateTakesEffectAtTheEndOfTheFrame) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override { Destroy(victim.get()); }
    };
    GameObject* victim = GameObject::Create("v");
    // The Killer is added before the victim's Recorder, so it comes first in the Update pass. The
    // victim has started by then, because the Start pass is over, but gets neither Update nor
    // LateUpdate.
    GameObject::Create("k")->AddComponent<Killer>()->victim = victim;
    victim->AddComponent<Recorder>("v");
    Ref<GameObject> rv(victim);
    Frames(1);
    EXPECT_FALSE(rv);
    // Destroyed before its turn in the same Update pass: it does not update again, and goes cleanly.
    std::vector<std::string> expected = {"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(Lifecycle, ComponentsCreatedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("n")->AddComponent<Recorder>("n");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable run inside the spawner's Update. The Start pass of this frame is already
    // over, and the new component gets no LateUpdate either before it has started.
    EXPECT_EQ(g_log, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update", "n.LateUpdate"}));
}

// The counters and the instance are static, so they span all copies and outlast a test; the test
// resets them before it creates the first Keeper.
struct Keeper : Component {
    static inline Ref<Keeper> instance;
    static inline int enables = 0, starts = 0;
    int state = 0;
    // KeepSingle runs in Awake, ahead of OnEnable, so a surplus copy can be dropped before it adds
    // to enables or starts.
    void Awake() override { KeepSingle(this, instance); }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
};

TEST_F(Lifecycle, SecondSurvivorDestroysItselfAndTheFirstKeepsItsState) {
    Keeper::instance.reset();
    Keeper::enables = Keeper::starts = 0;
    auto* first = GameObject::Create("keeper")->AddComponent<Keeper>();
    first->state = 42;
    Ref<GameObject> second(GameObject::Create("keeper"));
    second->AddComponent<Keeper>();
    {
        Engine::BuildScope scene;  // as a scene load brings it
        GameObject* third = GameObject::Create("keeper");
        third->AddComponent<Keeper>();
        // The Recorder sits beside the third Keeper, so an empty log shows that dropping the copy
        // keeps its neighbour from waking too.
        third->AddComponent<Recorder>("third");
    }
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Keeper::enables, 1) << "a copy is gone before it is enabled";
    EXPECT_EQ(Keeper::starts, 1);
    EXPECT_TRUE(g_log.empty()) << "the rest of a copy never wakes";
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->state, 42);
    EXPECT_EQ(first->gameObject()->scene(), kSurvivorScene);
    // The first Keeper was moved to kSurvivorScene, so unloading the active scene passes it by.
    Engine::Get().UnloadSceneObjects(Engine::Get().activeScene());
    EXPECT_TRUE(Keeper::instance) << "survivors outlive scene unloads";
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdates) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    Frames(1);
    g_log.clear();
    r->enabled(false);
    Frames(1);
    EXPECT_EQ(g_log, std::vector<std::string>{"a.OnDisable"});
}

// Picks the ".Start" entries out of g_log in order. The size test comes first because size() - 6
// is unsigned and would wrap for a shorter entry; "a.Start" has 7 characters and is compared from
// index 1.
std::vector<std::string> Starts() {
    std::vector<std::string> out;
    for (const std::string& e : g_log)
        if (e.size() > 6 && e.compare(e.size() - 6, 6, ".Start") == 0) out.push_back(e);
    return out;
}

TEST_F(Lifecycle, WaitingComponentsStartInCreationOrderOnceTheyCan) {
    GameObject* hidden = GameObject::Create("a");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("a");
    // This Recorder has been awake and enabled once before it is switched off, whereas a has not
    // woken at all. Both wait for Start and keep their places in creation order.
    GameObject::Create("b")->AddComponent<Recorder>("b")->enabled(false);
    Frames(2);
    EXPECT_TRUE(Starts().empty());
    // Made startable newest first: they still start oldest first.
    GameObject::Create("c")->AddComponent<Recorder>("c");
    static_cast<Component*>(GameObject::Find("b")->GetComponent<Recorder>())->enabled(true);
    hidden->SetActive(true);
    Frames(1);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"a.Start", "b.Start", "c.Start"}));

    // A Start that wakes an older waiting component further on in creation order starts it in the
    // same frame; one it wakes that came before waits for the next frame.
    struct Waker : Recorder {
        Ref<GameObject> wake;
        using Recorder::Recorder;
        void Start() override {
            Recorder::Start();
            if (wake) wake->SetActive(true);
        }
    };
    g_log.clear();
    // The three are created as early, w, late, which puts one waiting component on each side of
    // the waker in the Start pass.
    GameObject* early = GameObject::Create("early");
    early->SetActive(false);
    early->AddComponent<Recorder>("early");
    auto* waker = GameObject::Create("w")->AddComponent<Waker>("w");
    waker->enabled(false);
    GameObject* late = GameObject::Create("late");
    late->SetActive(false);
    late->AddComponent<Recorder>("late");
    Frames(1);
    EXPECT_TRUE(Starts().empty());
    g_log.clear();
    waker->wake = late;
    // The pass reaches w, whose Start activates late; late lies ahead of the pass and is started
    // in the same run.
    waker->enabled(true);
    Frames(1);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"w.Start", "late.Start"}));
    waker->wake = nullptr;
    g_log.clear();
    // Activated between frames, early starts in the next one, although components created after it
    // have already started.
    early->SetActive(true);
    Frames(1);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"early.Start"}));
}

TEST_F(Lifecycle, PassesKeepCreationOrderThroughManyDestroysAndVisitOnlyTheirOwnMethods) {
    struct LateOnly : Component {
        std::string id;
        explicit LateOnly(std::string i) : id(std::move(i)) {}
        void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    };
    std::vector<Component*> all;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("o" + std::to_string(i));
        // Every fifth object, from index 4 on, carries a LateOnly and so should appear in the
        // LateUpdate pass alone.
        if (i % 5 == 4) all.push_back(go->AddComponent<LateOnly>("l" + std::to_string(i)));
        else all.push_back(go->AddComponent<Recorder>("r" + std::to_string(i)));
    }
    Frames(1);
    const size_t before = Engine::Get().componentCount();
    // Most go at once (the lists compact), then two more of the survivors go by their new places.
    std::vector<int> kept;
    // Indexes divisible by 4 or by 3 stay, which is 20 of the 40: 0, 3, 4, 6, 8, 9 and so on up to
    // 36 and 39.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 0 && i % 3 != 0) Destroy(all[static_cast<size_t>(i)]->gameObject());
        else kept.push_back(i);
    Frames(1);
    // These are indexes 3 and 36, the second and the second to last of those kept, so a removal is
    // tried near each end of the shortened lists.
    Destroy(all[static_cast<size_t>(kept[1])]->gameObject());
    Destroy(all[static_cast<size_t>(kept[kept.size() - 2])]->gameObject());
    kept.erase(kept.end() - 2);
    kept.erase(kept.begin() + 1);
    Frames(1);
    // Each object counts for one component here: 18 of the 40 remain, so the count is 22 lower
    // than before.
    EXPECT_EQ(Engine::Get().componentCount(), before - 40 + kept.size());
    g_log.clear();
    Frames(1);
    std::vector<std::string> expected;
    // The Update pass comes first with 14 entries, since 4, 9, 24 and 39 are LateOnly; then
    // LateUpdate lists all 18 in creation order.
    for (int i : kept)
        if (i % 5 != 4) expected.push_back("r" + std::to_string(i) + ".Update");
    for (int i : kept) expected.push_back((i % 5 == 4 ? "l" : "r") + std::to_string(i) + ".LateUpdate");
    EXPECT_EQ(g_log, expected);
}

}  // namespace
}  // namespace qv
