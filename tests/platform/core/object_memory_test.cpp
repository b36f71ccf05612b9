/*
 * Checks how instances of a prefab share memory. The fixture builds one instance so that the
 * prefab learns its size, then notes LiveBlocks as the baseline; the tests create and destroy
 * further instances and compare the count with it. A block lasts as long as an object inside it,
 * while objects added after the build live elsewhere. Refs must read null once their objects are
 * freed, even after the memory and handle slots are used again.
 */
#include "platform/core/object_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/resources.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

using test::EngineTest;

struct Small : Component {
    int value = 0;
};
// More than a cache line of its own.
struct Wide : Component {
    // 40 floats of 4 bytes are 160 bytes, more than two lines of 64.
    float samples[40] = {};
};

// Integers allow the ordering and the modulo used below; comparing pointers to unrelated objects
// with < has no specified result.
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Every object and component of a tree, as addresses.
void Collect(GameObject* go, std::vector<uintptr_t>& out) {
    out.push_back(Address(go));
    for (const auto& c : go->components()) out.push_back(Address(c.get()));
    for (Transform* t : go->transform()->children()) Collect(t->gameObject(), out);
}

// A root with two children and a component each, the way a unit is built.
GameObject* BuildUnit() {
    GameObject* root = GameObject::Create("unit");
    root->AddComponent<Wide>();
    root->AddComponent<Small>();
    GameObject::Create("body", root->transform())->AddComponent<Small>();
    GameObject::Create("veil", root->transform())->AddComponent<Wide>();
    return root;
}

class ObjectMemoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::RegisterPrefab("test/unit", BuildUnit);
        Instantiate("test/unit");  // the first instance teaches the prefab its size
        // Taken after the first instance, so the numbers below count only what each test adds.
        baseline = ObjectMemory::LiveBlocks();
    }
    size_t baseline = 0;
};

TEST_F(ObjectMemoryTest, AnInstanceLivesInOneBlockThatGoesWithItsLastObject) {
    const auto prefab = Resources::Load<Prefab>("test/unit");
    GameObject* unit = Instantiate(prefab);
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline + 1);
    std::vector<uintptr_t> at;
    Collect(unit, at);
    // The root with its Wide and Small makes 3, the body with its Small 2 and the veil with its
    // Wide 2.
    ASSERT_EQ(at.size(), 7u);
    EXPECT_LT(*std::max_element(at.begin(), at.end()) - *std::min_element(at.begin(), at.end()), prefab->blockBytes)
        << "side by side in the block";

    GameObject* body = unit->transform()->GetChild(0)->gameObject();
    Ref<GameObject> rUnit(unit), rBody(body);
    Ref<Small> rBodyPart(body->GetComponent<Small>());
    Ref<Wide> rWide(unit->GetComponent<Wide>());
    // Parts that go first leave the block to the rest.
    Destroy(rBodyPart.get());
    Frames(1);
    EXPECT_FALSE(rBodyPart);
    // Six of the seven addresses collected above are still in use, so the block has to stay.
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline + 1);
    EXPECT_EQ(unit->GetComponent<Small>()->value, 0);

    Destroy(unit);
    EXPECT_TRUE(rUnit && rBody && rWide) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(rUnit);
    EXPECT_FALSE(rBody);
    EXPECT_FALSE(rWide);
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline);
    // New objects reuse the handle slots; the old refs still read null.
    for (int i = 0; i < 8; ++i) Instantiate(prefab);
    EXPECT_FALSE(rUnit || rBody || rWide);
}

TEST_F(ObjectMemoryTest, WhatAwakeMakesAndWhatJoinsLaterLiveOutsideTheBlock) {
    // Static because a local class cannot use the automatic variables of the function around it.
    static Ref<GameObject> spawned;
    struct Spawner : Component {
        void Awake() override { spawned = GameObject::Create("spawned"); }
    };
    Resources::RegisterPrefab("test/spawner", [] {
        GameObject* g = BuildUnit();
        g->AddComponent<Spawner>();
        return g;
    });
    // Teaches this prefab its size; the second instance is the one that gets a block.
    Instantiate("test/spawner");
    GameObject* unit = Instantiate("test/spawner");
    ASSERT_TRUE(spawned);
    GameObject* late = GameObject::Create("late", unit->transform());
    late->AddComponent<Wide>();
    const size_t with = ObjectMemory::LiveBlocks();
    Destroy(unit);
    Frames(1);
    // The count drops by exactly one, the unit's own block. It would not drop if spawned were
    // inside that block, and would drop by two if late had one of its own.
    EXPECT_EQ(ObjectMemory::LiveBlocks(), with - 1);
    EXPECT_TRUE(spawned) << "made by Awake, not part of the tree";
    EXPECT_EQ(spawned->name, "spawned");
}

TEST_F(ObjectMemoryTest, ATreeLargerThanItsPrefabLearntSpillsToTheHeapAndTeachesTheNextSize) {
    static int extra = 0;
    Resources::RegisterPrefab("test/growing", [] {
        GameObject* g = BuildUnit();
        for (int i = 0; i < extra; ++i) GameObject::Create("more", g->transform())->AddComponent<Wide>();
        return g;
    });
    const auto prefab = Resources::Load<Prefab>("test/growing");
    std::vector<Ref<GameObject>> made;
    // The first build teaches the size, and the second fits. The third has three more children
    // than the block was measured for and raises the size, the fourth fits that, and the fifth is
    // smaller and must not lower it.
    for (int n : {0, 0, 3, 3, 1}) {
        extra = n;
        made.push_back(Instantiate(prefab));
        EXPECT_EQ(made.back()->transform()->childCount(), 2u + n);
    }
    const size_t learnt = prefab->blockBytes;
    extra = 3;
    made.push_back(Instantiate(prefab));
    EXPECT_EQ(prefab->blockBytes, learnt) << "the largest tree so far sets the size";
    for (auto& r : made) Destroy(r.get());
    Frames(1);
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline);
}

TEST_F(ObjectMemoryTest, ATreeBuiltInsideAnotherTakesItsOwnBlock) {
    Resources::RegisterPrefab("test/rider", [] {
        GameObject* g = BuildUnit();
        Instantiate("test/unit", Vec3(0), QuatIdentity(), g->transform());
        return g;
    });
    Instantiate("test/rider");
    GameObject* rider = Instantiate("test/rider");
    // The first rider has no learnt size yet, so only its inner unit takes a block. The second
    // takes one for itself and one for its inner unit: 1 + 2 = 3.
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline + 3);
    // Children 0 and 1 are the body and the veil from BuildUnit, so index 2 is the nested unit.
    Destroy(rider->transform()->GetChild(2)->gameObject());
    Frames(1);
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline + 2) << "the inner tree went alone";
    Destroy(rider);
    Frames(1);
    // What is left is the inner unit of the first rider.
    EXPECT_EQ(ObjectMemory::LiveBlocks(), baseline + 1);
}

TEST_F(EngineTest, ObjectsOfACacheLineOrMoreStartOnALine) {
    const auto onLine = [](const void* p) { return Address(p) % 64 == 0; };
    GameObject* loose = GameObject::Create("loose");
    EXPECT_TRUE(onLine(loose));
    EXPECT_TRUE(onLine(loose->transform()));
    EXPECT_TRUE(onLine(loose->AddComponent<Wide>()));
    {
        ObjectMemory::BlockScope block(4096);
        GameObject* packed = GameObject::Create("packed");
        EXPECT_TRUE(onLine(packed));
        // A Small goes in between so that the Wide does not directly follow an object already
        // placed on a line.
        packed->AddComponent<Small>();
        EXPECT_TRUE(onLine(packed->AddComponent<Wide>()));
    }
}

}  // namespace
}  // namespace qv
