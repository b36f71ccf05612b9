/*
 * Covers the object model that game code builds on: Refs to destroyed objects, lookup by name,
 * path, tag and class, transforms, prefabs and layers. Destruction is deferred, so tests call
 * Frames before they expect an object to be gone. The transform tests change one link of a parent
 * chain and compare cached matrices and version numbers further down with freshly computed ones.
 * Lookups are asked again after a change, or asked twice, because a remembered answer must still
 * be right.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

struct Marker : Component {
    int value = 0;
};

TEST_F(EngineTest, RefsReadNullOnceTheObjectAndItsComponentsAreFreed) {
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", a->transform());
    Ref<GameObject> ra(a), rc(child);
    Ref<Marker> rm(child->AddComponent<Marker>());
    // Only the root is destroyed; the child and its Marker must go with it.
    Destroy(a);
    EXPECT_TRUE(ra) << "destroy is deferred to the end of the frame";
    Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc) << "the whole subtree goes";
    EXPECT_FALSE(rm);
    // A new object may reuse the slot; the stale handle must still read null.
    GameObject* b = GameObject::Create("b");
    EXPECT_FALSE(ra);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(EngineTest, RefsAreEqualExactlyWhenTheyHashAlikeBeforeAndAfterTheObjectGoes) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> ra(a), ra2(a), rb(b);
    // A Ref to the base class keeps the same handle, so converting does not change which object it
    // names.
    Ref<Object> raBase(ra);
    // The set is filled while both objects live and searched after they are freed, so hash and
    // equality may not depend on the object still existing.
    std::unordered_set<Ref<GameObject>> set{ra, rb};
    Destroy(a);
    Destroy(b);
    Frames(1);
    GameObject* c = GameObject::Create("c");  // may take a's slot
    const Ref<GameObject> rc(c), none;
    EXPECT_EQ(ra, ra2);
    EXPECT_EQ(std::hash<Ref<GameObject>>{}(ra), std::hash<Ref<GameObject>>{}(ra2));
    EXPECT_EQ(raBase.handle(), ra.handle());
    EXPECT_NE(ra, rb) << "two destroyed objects stay two";
    // A dead Ref compares equal to nullptr, yet differs from an empty Ref: between two Refs it is
    // the handle that counts, not whether the object lives.
    EXPECT_NE(ra, none);
    EXPECT_NE(ra, rc);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_EQ(set.count(ra2), 1u) << "a set still finds a destroyed object's ref";
    EXPECT_EQ(set.erase(rb), 1u);
    EXPECT_EQ(set.count(rc), 0u);
    // Naming a live object, or null, answers as comparing with its pointer does, slot reuse included.
    for (const Ref<GameObject>* r : std::initializer_list<const Ref<GameObject>*>{&ra, &rb, &rc, &none})
        for (GameObject* live : {c, static_cast<GameObject*>(nullptr)})
            EXPECT_EQ(r->Names(live), *r == live);
}

TEST_F(EngineTest, DelayedDestroyHappensAtTheFirstFrameAtOrAfterTheDelay) {
    Ref<GameObject> r(GameObject::Create("x"));
    Destroy(r.get(), 0.05f);
    // Two frames are about 0.033 s, short of the delay; the third reaches 3/60 = 0.05 s, and the
    // object goes in that frame.
    Frames(2);
    EXPECT_TRUE(r);
    Frames(1);
    EXPECT_FALSE(r);
}

TEST_F(EngineTest, FindsByNamePathTagAndChildIndex) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* frame = GameObject::Create("frame", canvas->transform());
    GameObject* strip = GameObject::Create("strip", frame->transform());
    GameObject* progress = GameObject::Create("progress", frame->transform());
    progress->tag = "bar";
    EXPECT_EQ(GameObject::Find("Canvas/frame/progress"), progress);
    // A path may begin at an object that is not a root: frame is itself a child of Canvas.
    EXPECT_EQ(GameObject::Find("frame/strip"), strip);
    EXPECT_EQ(GameObject::Find("progress"), progress);
    EXPECT_EQ(GameObject::FindWithTag("bar"), progress);
    EXPECT_EQ(canvas->transform()->Find("frame/progress"), progress->transform());
    EXPECT_EQ(frame->transform()->GetChild(1), progress->transform());
    EXPECT_EQ(progress->transform()->GetSiblingIndex(), 1);
    // progress moves from index 1 to 0, which pushes strip back.
    progress->transform()->SetSiblingIndex(0);
    EXPECT_EQ(frame->transform()->GetChild(0), progress->transform());
    frame->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/frame/progress"), nullptr) << "finding sees active objects only";
    EXPECT_EQ(canvas->transform()->Find("frame/progress"), progress->transform()) << "child lookup sees all";
    EXPECT_EQ(GameObject::Find("nothing/here"), nullptr);
}

TEST_F(EngineTest, WorldTransformFollowsTheParentChain) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    p->transform()->position({10, 0, 0});
    p->transform()->localScale({2, 2, 2});
    c->transform()->localPosition({1, 0, 0});
    // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 =
    // 12.
    EXPECT_NEAR(c->transform()->position().x, 12.f, 1e-5);
    // The scaled offset (2, 0, 0) turns by 90 degrees about y into (0, 0, -2), so the child ends
    // up at x = 10, z = -2.
    p->transform()->rotation(Euler(0, 90, 0));
    Vec3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10.f, 1e-4);
    EXPECT_NEAR(w.z, -2.f, 1e-4);
    // Re-parenting keeps the world position by default.
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().z, -2.f, 1e-4);
    EXPECT_EQ(c->transform()->parent(), nullptr);
}

TEST_F(EngineTest, WorldToLocalFollowsEveryMoveUpTheChain) {
    // A grandchild's inverse, read and then left stale by each kind of move above it.
    GameObject* g = GameObject::Create("g");
    GameObject* p = GameObject::Create("p", g->transform());
    GameObject* c = GameObject::Create("c", p->transform());
    // Compares the cached inverse with one computed on the spot from the current matrix. Equality
    // is exact, so an inverse left over from before a move fails even if the difference is tiny.
    const auto same = [c](const char* after) {
        SCOPED_TRACE(after);
        const Mat4 want = glm::inverse(c->transform()->localToWorld());
        const Mat4& got = c->transform()->worldToLocal();
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(got[i][k], want[i][k]);
    };
    same("nothing moved");
    g->transform()->localPosition({3, 0, 0});
    same("the root moved");
    p->transform()->localRotation(Euler(0, 30, 0));
    g->transform()->localScale({2, 2, 2});  // the parent is dirty already: the root moves again
    same("parent turned, then the root scaled");
    c->transform()->position({1, 2, 3});
    same("the object itself moved");
    c->transform()->SetParent(g->transform());
    same("re-parented");
}

TEST_F(EngineTest, AWorldMatrixAfterAnyMixOfMovesIsTheOneBuiltAfresh) {
    // A move of the position alone recomputes only the position column; every other change (a turn, a
    // scale, a move above) recomputes the whole. After each step, read or left stale, the chain's
    // matrices equal to the bit those of a new chain with the same local values.
    GameObject* g = GameObject::Create("g");
    GameObject* p = GameObject::Create("p", g->transform());
    GameObject* c = GameObject::Create("c", p->transform());
    // With a turned root, the positions below it pass through a rotation, so a shortcut that
    // skipped a parent's axes would show.
    g->transform()->localRotation(Euler(0, 30, 0));
    const auto same = [&](const char* after) {
        SCOPED_TRACE(after);
        GameObject* g2 = GameObject::Create("g2");
        GameObject* p2 = GameObject::Create("p2", g2->transform());
        // The copy has to mirror the current shape of the chain: after the re-parenting step c
        // hangs under g, so c2 is made under g2.
        GameObject* c2 = GameObject::Create("c2", c->transform()->parent() == p->transform() ? p2->transform()
                                                                                              : g2->transform());
        for (auto [from, to] : {std::pair{g, g2}, std::pair{p, p2}, std::pair{c, c2}}) {
            // Local values are copied, including those that a world-space setter produced, so both
            // chains start from the same numbers and may differ only in how the matrices were
            // reached.
            to->transform()->localPosition(from->transform()->localPosition());
            to->transform()->localRotation(from->transform()->localRotation());
            to->transform()->localScale(from->transform()->localScale());
        }
        for (auto [got, want] : {std::pair{p, p2}, std::pair{c, c2}})
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(got->transform()->localToWorld()[i][k], want->transform()->localToWorld()[i][k])
                        << got->name << " [" << i << "][" << k << "]";
        // Takes the whole copy with it, as p2 and c2 lie below g2.
        Destroy(g2);
    };
    struct Step {
        const char* what;
        std::function<void()> move;
    };
    const Step steps[] = {
        {"the object moved", [&] { c->transform()->localPosition({1.1f, 0.3f, -2.7f}); }},
        {"moved again", [&] { c->transform()->position({4.3f, 0.1f, 7.9f}); }},
        {"turned", [&] { c->transform()->localRotation(Euler(0, 71, 0)); }},
        {"moved after the turn", [&] { c->transform()->localPosition({-3.3f, 0, 1.7f}); }},
        {"scaled", [&] { c->transform()->localScale({1.5f, 1.5f, 1.5f}); }},
        {"the parent moved", [&] { p->transform()->localPosition({9.1f, 0, -0.7f}); }},
        {"the object moved, then its parent turned",
         [&] {
             c->transform()->localPosition({0.2f, 0, 0.9f});
             p->transform()->localRotation(Euler(0, -40, 0));
         }},
        {"the object moved, then the root moved",
         [&] {
             c->transform()->localPosition({2.2f, 0, 5.1f});
             g->transform()->localPosition({-6, 0, 3});
         }},
        {"the parent moved, then the object moved",
         [&] {
             p->transform()->localPosition({1, 0, 1});
             c->transform()->localPosition({5.5f, 0.5f, 0.5f});
         }},
        {"re-parented under the root", [&] { c->transform()->SetParent(g->transform()); }},
        {"moved under the new parent", [&] { c->transform()->localPosition({7.7f, 0, -1.3f}); }},
    };
    // The first round reads the matrices after each step. The second lets all steps pile up on
    // unread matrices and reads once at the end; it starts with c already under g.
    for (bool readBetween : {true, false}) {
        for (const Step& s : steps) {
            s.move();
            if (readBetween) same(s.what);
        }
        same("all of it, read at the end");
    }
}

TEST_F(EngineTest, AVersionReadWhileStaleStillChangesWithEveryLaterMoveAbove) {
    // Caches (a walker's known position, a collider's placement) keep a transform's versions and compare
    // them later, without reading its matrix. Moves above an unread child must still reach those
    // versions, however many come in a row, and a child that joins a parent whose children were just
    // marked must be marked by the parent's next move.
    GameObject* g = GameObject::Create("g");
    GameObject* p = GameObject::Create("p", g->transform());
    GameObject* c = GameObject::Create("c", p->transform());
    GameObject* late = GameObject::Create("late");
    struct Move {
        const char* what;
        std::function<void()> run;
    };
    // Counts up with each move, so that each call passes a new value. Repeating a held value would
    // change nothing, and the version checks would fail for that reason alone.
    int k = 0;
    const Move moves[] = {
        {"the parent moved", [&] { p->transform()->localPosition({float(++k), 0, 0}); }},
        {"the parent turned", [&] { p->transform()->localRotation(Euler(0, float(10 * ++k), 0)); }},
        {"the root moved", [&] { g->transform()->localPosition({0, 0, float(++k)}); }},
    };
    // The second round tests late, which was attached to p at the end of the first.
    for (Transform* t : {c->transform(), late->transform()}) {
        (void)t->localToWorld();
        for (const Move& m : moves)
            for (int again = 0; again < 3; ++again) {
                SCOPED_TRACE(std::string(m.what) + (again ? " again" : ""));
                // Reading a version does not refresh the matrix, so from the second move on these
                // are taken from a transform that is already stale. axesVersion has to change as
                // well, even when the parent merely shifts its position.
                const uint32_t v = t->version(), axes = t->axesVersion();
                m.run();
                EXPECT_NE(t->version(), v);
                EXPECT_NE(t->axesVersion(), axes);
            }
        // The matrix read after the moves is the latest one.
        const Vec3 want = Vec3(p->transform()->localToWorld() * Vec4(t->localPosition(), 1));
        EXPECT_EQ(t->position(), want);
        // The next one joins the parent right after a move marked the parent's children.
        p->transform()->localPosition({0, 1, 0});
        // Passing false keeps the child's local values instead of its world position. p has just
        // moved, so its children are already marked while late is not; a parent that took them all
        // for marked would skip late on its next move.
        late->transform()->SetParent(p->transform(), false);
    }
}

TEST_F(EngineTest, ASetterGivenTheValueHeldChangesNothingAndAnyOtherBitIsAChange) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    Transform* t = p->transform();
    // The y of 0 matters: the position case later replaces it with -0, which compares equal as a
    // float and differs in its sign bit alone.
    t->SetLocalPositionAndRotation({1, 0, 2}, Euler(0, 30, 0));
    t->localScale(Vec3(2));
    struct Set {
        const char* what;
        std::function<void()> same, other;
    };
    const Set sets[] = {
        {"position", [&] { t->localPosition(t->localPosition()); }, [&] { t->localPosition({1, -0.f, 2}); }},
        {"rotation", [&] { t->localRotation(t->localRotation()); }, [&] { t->localRotation(Euler(0, 31, 0)); }},
        {"scale", [&] { t->localScale(t->localScale()); }, [&] { t->localScale({2, 2, 2.5f}); }},
        {"both", [&] { t->SetLocalPositionAndRotation(t->localPosition(), t->localRotation()); },
         [&] { t->SetLocalPositionAndRotation(t->localPosition() + Vec3(1, 0, 0), t->localRotation()); }},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.what);
        (void)c->transform()->localToWorld();
        const uint32_t v = t->version(), child = c->transform()->version();
        set.same();
        EXPECT_EQ(t->version(), v);
        EXPECT_EQ(c->transform()->version(), child);
        // -0 where 0 was is another value: the sign reaches what is computed from it.
        set.other();
        EXPECT_NE(t->version(), v);
        EXPECT_NE(c->transform()->version(), child);
        // The child sits at its parent's origin, so its world position is the parent's
        // translation, the fourth column of the matrix.
        EXPECT_EQ(c->transform()->position(), Vec3(t->localToWorld()[3]));
    }
}

struct Shape : Component {};
struct Round : Shape {};
struct Tall : Shape {};
struct Talk {
    virtual ~Talk() = default;
};
// Component comes first among the bases and Talk second, so a Talk pointer to this object differs
// from its Component pointer, and a lookup by interface has to adjust the address.
struct Speaker : Component, Talk {};
// A component class whose component part does not start where it does, and one derived from it.
struct Chatty : Talk, Component {};
struct Loud : Chatty {};

TEST_F(EngineTest, ComponentsAreFoundByTheirClassOrAnyBaseWhateverWasAskedBefore) {
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Marker>();
    GameObject* go = GameObject::Create("go");
    // Asked first where there is none, so that the misses are remembered.
    EXPECT_EQ(plain->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Talk>(), nullptr);
    go->AddComponent<Marker>();
    auto* round = go->AddComponent<Round>();
    auto* tall = go->AddComponent<Tall>();
    auto* speaker = go->AddComponent<Speaker>();
    // Both Round and Tall are a Shape; the single lookup returns the one added first, and
    // GetComponents lists both in the order they were added.
    EXPECT_EQ(go->GetComponent<Shape>(), round);
    EXPECT_EQ(go->GetComponent<Tall>(), tall);
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{round, tall}));
    EXPECT_EQ(go->GetComponent<Talk>(), static_cast<Talk*>(speaker)) << "an interface beside Component";
    EXPECT_EQ(go->GetComponent<Round>(), round);
    EXPECT_EQ(plain->GetComponent<Round>(), nullptr);
    // Asked again, now that the answers are remembered, and through a class whose component part
    // sits further in.
    GameObject* other = GameObject::Create("other");
    auto* loud = other->AddComponent<Loud>();
    // The second pass repeats the questions once the first has been answered, so hits and misses
    // both have to come out the same from memory.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{round, tall}));
        // Loud inherits Talk ahead of Component, so the address stored for the component is not
        // the address of the Chatty part; the lookup must return the latter.
        EXPECT_EQ(other->GetComponent<Chatty>(), static_cast<Chatty*>(loud));
        EXPECT_EQ(other->GetComponent<Talk>(), static_cast<Talk*>(loud));
        EXPECT_EQ(other->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Shape>(), nullptr);
    }
}

// One CachedChild is asked after each way its answer can go out of date: the child is destroyed,
// replaced, moved to another parent or renamed. A remembered pointer alone would be wrong each
// time.
TEST_F(EngineTest, ACachedChildFollowsTheChildThatHasTheNameNow) {
    GameObject* parent = GameObject::Create("building");
    GameObject::Create("model", parent->transform());
    GameObject* ring = GameObject::Create("ring", parent->transform());
    CachedChild cached("ring");
    EXPECT_EQ(cached.Get(parent->transform()), ring->transform());
    // No frame has run when the next lookup is made, so the object still exists; being marked for
    // destruction is enough to hide it.
    Destroy(ring);
    EXPECT_EQ(cached.Get(parent->transform()), nullptr) << "going: no longer found";
    Frames(1);
    GameObject* again = GameObject::Create("ring", parent->transform());
    EXPECT_EQ(cached.Get(parent->transform()), again->transform());
    again->transform()->SetParent(nullptr);
    EXPECT_EQ(cached.Get(parent->transform()), nullptr) << "moved away";
    // Puts the child back under the parent, so that the rename is the one reason left for the
    // lookup to fail.
    again->transform()->SetParent(parent->transform());
    again->name = "other";
    EXPECT_EQ(cached.Get(parent->transform()), nullptr) << "renamed";
}

TEST_F(EngineTest, ComponentsAreAddedFoundAndRemoved) {
    GameObject* go = GameObject::Create("go");
    auto* m = go->AddComponent<Marker>();
    EXPECT_EQ(go->GetComponent<Marker>(), m);
    Ref<Marker> r(m);
    // Destroying a component leaves its object alive, as the last check confirms.
    Destroy(m);
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(EngineTest, MissingResourceLogsOnceAndYieldsNullUntilTheResourcesAreCleared) {
    // Forgets misses that earlier tests may have recorded; otherwise the first one here might not
    // be logged.
    Resources::Clear();
    std::vector<std::string> lines;
    auto old = SetLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(Instantiate("Role/red/none-red"), nullptr);
    EXPECT_EQ(Instantiate("Role/red/none-red"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    Resources::Clear();
    EXPECT_EQ(Instantiate("Role/red/none-red"), nullptr);
    // Restored before the ASSERT, which leaves the test at once when it fails; the sink refers to
    // the local lines and must not stay installed after that.
    SetLogSink(old);
    ASSERT_EQ(lines.size(), 2u) << "after a clear, the same miss is logged again";
    EXPECT_NE(lines[0].find("Role/red/none-red"), std::string::npos);
    EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(EngineTest, InstantiateWakesAfterTheTreeIsBuiltAndPlacesIt) {
    // Starts at -1 to tell three outcomes apart: -1 if Awake did not run, 0 if it ran before the
    // field was set, and 7 if it ran once the tree was complete.
    static int seenValue = -1;
    struct Probe : Component {
        int value = 0;
        void Awake() override { seenValue = value; }
    };
    Resources::RegisterPrefab("test/probe", [] {
        GameObject* g = GameObject::Create("probe");
        g->AddComponent<Probe>()->value = 7;
        return g;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->position({5, 0, 0});
    GameObject* g = Instantiate("test/probe", Vec3(1, 2, 3), QuatIdentity(), parent->transform());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(seenValue, 7) << "fields set after AddComponent are in place at Awake";
    EXPECT_EQ(g->transform()->parent(), parent->transform());
    // The position given to Instantiate is in world space: x stays 1 under a parent at x = 5,
    // where a local position would give 6.
    EXPECT_NEAR(g->transform()->position().x, 1.f, 1e-5);
}

TEST(Layers, NamesAndMasks) {
    LayerMask::SetLayerName(8, "red");
    EXPECT_EQ(LayerMask::NameToLayer("red"), 8);
    // The mask has the bit of the layer's number set: 1 << 8 = 256.
    EXPECT_EQ(LayerMask::GetMask("red"), 256);
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace
}  // namespace qv
