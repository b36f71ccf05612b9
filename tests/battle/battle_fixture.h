/*
 * Builds the scene in code, with no asset files: SetUp() starts the engine, and Populate() then
 * opens an in-memory store, names the layers, registers the troop templates and creates the
 * managers. Building() hangs buildings under the object the ClickManager was given, and Troop()
 * makes copies of the registered templates. Components made this way still need a frame to start,
 * which a test runs once its buildings are in place.
 */
#pragma once
// A small battlefield for tests: the battle's managers (no HUD), buildings made to order and plain
// troop templates.
#include <string>

#include "battle/character_movement.h"
#include "battle/click_architecture.h"
#include "battle/click_manager.h"
#include "battle/skill_manager.h"
#include "battle/teams.h"
#include "battle/way_points.h"
#include "platform/core/layers.h"
#include "platform/core/resources.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "progress/data_manager.h"
#include "support/engine_fixture.h"

namespace qv::test {

class BattleTest : public EngineTest {
protected:
    // The scene owns these objects. After an engine reset the pointers are stale until Populate()
    // has run again.
    DataManager* data = nullptr;
    SkillManager* skills = nullptr;
    ClickManager* cm = nullptr;
    GameObject* build = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Populate();
    }
    /// The battle's managers and the test templates, in the active scene.
    void Populate() {
        Store::OpenInMemory();
        // SetUp() can be run again without a TearDown() in between, as the opponent tests do for
        // each case, so the store is emptied explicitly.
        Store::DeleteAll();
        const char* names[5] = {"red", "yellow", "green", "blue", "neutral"};
        // The position in the list decides the layer number: red is 8, yellow 9, green 10, blue 11
        // and neutral 12. Changing the order would change the sides.
        for (int i = 0; i < 5; ++i) LayerMask::SetLayerName(8 + i, names[i]);
        for (const char* c : {"red", "yellow", "green", "blue"})
            for (const char* prefix : {"leader-", "infantry-", "cavalry-", "Heavy-"}) {
                const std::string colour = c, name = std::string(prefix) + c;
                // The strings are captured by value because the function runs later, when a troop
                // is instantiated, long after these loop variables are gone.
                Resources::RegisterPrefab("Role/" + colour + "/" + name, [colour, name] { return MakeTroop(colour, name); });
            }
        Engine::BuildScope scope;
        data = GameObject::Create("DataManager")->AddComponent<DataManager>();
        skills = GameObject::Create("SkillManager")->AddComponent<SkillManager>();
        build = GameObject::Create("build");
        cm = GameObject::Create("ClickManager")->AddComponent<ClickManager>();
        cm->build = build;
    }
    void TearDown() override {
        // The engine goes before the store, so that objects being destroyed can still use it.
        EngineTest::TearDown();
        Store::Close();
    }

    static GameObject* MakeTroop(const std::string& colour, const std::string& name) {
        GameObject* t = GameObject::Create(name);
        t->tag = colour;
        // One past the five side layers, so a troop is not taken for a building; its side is told
        // by its tag.
        t->layer = 13;
        auto* body = GameObject::Create("body", t->transform())->AddComponent<MeshRenderer>();
        body->enabled(false);
        GameObject::Create("Invisible", t->transform())->SetActive(false);
        // The renderer is handed over directly, so the child has to exist before this line.
        t->AddComponent<CharacterMovement>()->skinned = body;
        return t;
    }

    // The id becomes the name, the kind the tag and the side the layer. The level must be 1 to 5,
    // or none of the five level children is active.
    GameObject* Building(int id, const char* kind, int layer, int level, double num, Vec3 pos = Vec3(0)) {
        Engine::BuildScope scope;
        GameObject* b = GameObject::Create(std::to_string(id), build->transform());
        b->tag = kind;
        b->layer = layer;
        b->transform()->position(pos);
        for (int i = 1; i <= 5; ++i) GameObject::Create("level" + std::to_string(i), b->transform())->SetActive(i == level);
        auto* col = b->AddComponent<SphereCollider>();
        col->isTrigger = true;
        // The size counts in range tests: a building's edge lies 1 closer than its centre.
        col->radius = 1;
        auto* ca = b->AddComponent<ClickArchitecture>();
        ca->level = level;
        ca->num = num;
        return b;
    }

    static ClickArchitecture* Arch(GameObject* b) { return b->GetComponent<ClickArchitecture>(); }

    /// A troop sent from `from` to `to`, as a dispatch would leave it (not yet registered).
    GameObject* Troop(const std::string& colour, const std::string& prefix, GameObject* from, GameObject* to) {
        // The path has to match a registered template, such as "Role/red/infantry-red", so the
        // prefix is one of the four from Populate() with its dash included.
        GameObject* t = Instantiate("Role/" + colour + "/" + prefix + colour, from->transform()->position(), QuatIdentity(),
                                    from->transform());
        auto* m = t->GetComponent<CharacterMovement>();
        m->startPos = from->transform()->position();
        // Both targets are set to the destination, so the troop heads straight there with no stop
        // on the way.
        m->endPos = m->targetLocation = to->transform()->position();
        return t;
    }

    size_t AllTroops() const {
        size_t n = 0;
        for (Team team : kColourTeams) n += cm->Troops(team).size();
        return n;
    }

    /// Makes `b` the building the pointer hit.
    void Hit(GameObject* b) { cm->hit.collider = b->GetComponent<Collider>(); }
};

}  // namespace qv::test
