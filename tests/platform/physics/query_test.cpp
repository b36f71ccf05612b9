#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

constexpr int kBuildingMask = 7936;  // layers 8..12
constexpr int kGroundLayer = 15;

class PhysicsQuery : public test::EngineTest {
protected:
    static GameObject* Sphere(const char* name, Vec3 pos, float radius, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->position(pos);
        go->AddComponent<SphereCollider>()->radius = radius;
        return go;
    }
    static GameObject* Box(const char* name, Vec3 pos, Vec3 size, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->position(pos);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    // A battlefield in miniature: a ground slab on layer 15 and buildings standing on it.
    void Battlefield() {
        Box("ground", {0, -0.5f, 0}, {100, 1, 100}, kGroundLayer);
        Box("castle", {0, 1, 0}, {2, 2, 2}, 8);
        Sphere("tower", {10, 1, 0}, 1, 9);
        Box("rock", {0, 3, 0}, {1, 1, 1}, 0);  // above the castle, outside the building mask
    }
};

TEST_F(PhysicsQuery, RayReportsTheNearestColliderOnTheMaskOnly) {
    Battlefield();
    struct Case {
        Vec3 origin;
        int mask;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {{0, 20, 0}, Physics::kAllLayers, "rock", 16.5f},
        {{0, 20, 0}, kBuildingMask, "castle", 18},
        {{0, 20, 0}, 1 << kGroundLayer, "ground", 20},
        {{5, 20, 0}, kBuildingMask, nullptr, 0},  // only ground below: the building mask ignores layer 15
        {{10, 20, 0}, kBuildingMask, "tower", 18},
        {{10, 20, 0}, 1 << 8, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin x " << c.origin.x << " mask " << c.mask);
        RaycastHit hit;
        bool found = Physics::Raycast(Ray{c.origin, {0, -1, 0}}, 5000, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    }
}

TEST_F(PhysicsQuery, RayRespectsDistanceStartInsideTriggersAndLiveness) {
    Battlefield();
    RaycastHit hit;
    const Ray down{{0, 20, 0}, {0, -1, 0}};
    EXPECT_FALSE(Physics::Raycast(down, 17.9f, kBuildingMask, hit)) << "castle top is 18 away";
    EXPECT_TRUE(Physics::Raycast(down, 18.0f, kBuildingMask, hit));

    // Starting inside the castle does not hit it; the ground below is still found.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 1, 0}, {0, -1, 0}}, 100, kBuildingMask | 1 << kGroundLayer, hit));
    EXPECT_EQ(hit.gameObject()->name, "ground");

    GameObject* castle = GameObject::Find("castle");
    castle->GetComponent<Collider>()->isTrigger = true;
    EXPECT_TRUE(Physics::Raycast(down, 100, kBuildingMask, hit)) << "triggers are hit by default";
    EXPECT_FALSE(Physics::Raycast(down, 100, 1 << 8, hit, QueryTriggerInteraction::Ignore));

    ASSERT_TRUE(Physics::Raycast(down, 100, kBuildingMask, hit));
    castle->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, 100, 1 << 8, hit)) << "inactive objects are not hit";
    castle->SetActive(true);
    Destroy(castle);
    Frames(1);
    EXPECT_EQ(hit.collider, nullptr) << "a kept hit reads null once its collider is gone";
    EXPECT_EQ(hit.gameObject(), nullptr);
}

TEST_F(PhysicsQuery, ShapesFollowRotationScaleAndParents) {
    // A box turned 45 degrees about y: a ray along x meets its corner edge at sqrt(2) from the centre.
    GameObject* turned = Box("turned", {0, 0, 0}, {2, 2, 2}, 8);
    turned->transform()->eulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{-10, 0, 0}, {1, 0, 0}}, 100, 1 << 8, hit));
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.f), 1e-4f);

    // A sphere under a scaled, moved parent: radius 1 x scale 3, centre offset in local space.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->position({0, 0, 50});
    parent->transform()->localScale(Vec3(3));
    GameObject* child = Sphere("child", {0, 0, 0}, 1, 9);
    child->transform()->SetParent(parent->transform(), false);
    child->GetComponent<SphereCollider>()->center = {1, 0, 0};
    ASSERT_TRUE(Physics::Raycast(Ray{{3, 20, 50}, {0, -1, 0}}, 100, 1 << 9, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-4f);
    parent->transform()->position({0, 0, 60});  // the cached shape follows a move of the parent
    EXPECT_FALSE(Physics::Raycast(Ray{{3, 20, 50}, {0, -1, 0}}, 100, 1 << 9, hit));
    EXPECT_TRUE(Physics::Raycast(Ray{{3, 20, 60}, {0, -1, 0}}, 100, 1 << 9, hit));
    // Switched off, it is found no more, yet its shape still follows the object.
    auto* sphere = child->GetComponent<SphereCollider>();
    sphere->enabled(false);
    parent->transform()->position({0, 0, 70});
    EXPECT_FALSE(Physics::Raycast(Ray{{3, 20, 70}, {0, -1, 0}}, 100, 1 << 9, hit));
    EXPECT_EQ(sphere->bounds().center(), Vec3(3, 0, 70));
    EXPECT_EQ(sphere->WorldShapeNow().radius, 3.f);
}

TEST_F(PhysicsQuery, AMovedSphereHasTheShapeOfOnePlacedAfresh) {
    // A troop's sphere under a turned, scaled home: after each change, whether it touched only the
    // position or more, and once the trigger step has placed it for its own search, the cached shape
    // equals to the bit the shape of a new sphere put there.
    GameObject* home = GameObject::Create("home");
    home->transform()->localRotation(Euler(0, 25, 0));
    home->transform()->localScale(Vec3(1.3f));
    GameObject* troop = Sphere("troop", {0, 0, 0}, 0.15f, 9);
    troop->transform()->SetParent(home->transform(), false);
    auto* sphere = troop->GetComponent<SphereCollider>();
    sphere->center = {0.1f, 0.2f, 0.3f};
    const auto same = [&](const char* after) {
        SCOPED_TRACE(after);
        Frames(1);
        GameObject* home2 = GameObject::Create("home2");
        home2->transform()->localPosition(home->transform()->localPosition());
        home2->transform()->localRotation(home->transform()->localRotation());
        home2->transform()->localScale(home->transform()->localScale());
        GameObject* fresh = GameObject::Create("fresh", home2->transform());
        fresh->transform()->localPosition(troop->transform()->localPosition());
        fresh->transform()->localRotation(troop->transform()->localRotation());
        auto* s2 = fresh->AddComponent<SphereCollider>();
        s2->radius = sphere->radius;
        s2->center = sphere->center;
        const WorldShape& got = sphere->WorldShapeNow();
        const WorldShape& want = s2->WorldShapeNow();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(got.center[k], want.center[k]);
            EXPECT_EQ(got.bounds.min[k], want.bounds.min[k]);
            EXPECT_EQ(got.bounds.max[k], want.bounds.max[k]);
        }
        EXPECT_EQ(got.radius, want.radius);
        Destroy(home2);
    };
    same("placed");
    troop->transform()->position({3.7f, 0.1f, -5.3f});
    same("moved");
    troop->transform()->localRotation(Euler(0, 130, 0));
    same("turned");
    troop->transform()->localPosition({-1.9f, 0, 2.2f});
    same("moved after the turn");
    sphere->radius = 0.4f;
    same("grown");
    troop->transform()->localPosition({0.7f, 0, 0.6f});
    sphere->center = {0, 0.5f, 0};
    same("moved with a new centre");
    home->transform()->localPosition({11, 0, -4});
    same("the home moved");
}

TEST_F(PhysicsQuery, ScreenPointRaysFromBothCameraKinds) {
    Battlefield();
    GameObject* camObj = GameObject::Create("camera");
    camObj->tag = "MainCamera";
    Camera* cam = camObj->AddComponent<Camera>();
    camObj->transform()->position({0, 30, 0});
    camObj->transform()->eulerAngles({90, 0, 0});  // looking straight down
    const Vec2 centre(960, 540);
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        RaycastHit hit;
        Ray ray;
        ASSERT_TRUE(Physics::RaycastFromScreen(Camera::main(), centre, 5000, kBuildingMask, hit, &ray));
        EXPECT_EQ(hit.gameObject()->name, "castle");
        EXPECT_NEAR(ray.direction.y, -1, 1e-4f);
        // Far to the right of the castle only the ground is there.
        Vec3 screen = cam->WorldToScreenPoint({5, 0, 0});
        EXPECT_FALSE(Physics::RaycastFromScreen(cam, Vec2(screen), 5000, kBuildingMask, hit));
        ASSERT_TRUE(Physics::RaycastFromScreen(cam, Vec2(screen), 5000, 1 << kGroundLayer, hit));
        EXPECT_NEAR(hit.point.x, 5, 1e-2f);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::RaycastFromScreen(nullptr, centre, 5000, kBuildingMask, hit));
}

TEST_F(PhysicsQuery, OverlapSphereListsTouchedCollidersInRegistrationOrder) {
    // Created far-to-near, so registration order differs from distance order.
    Sphere("far", {11.5f, 0, 0}, 0.5f, 10);   // touches the query sphere's surface exactly
    Box("mid", {6, 0, 0}, {1, 1, 1}, 9);
    Sphere("near", {1, 0, 0}, 0.5f, 8);
    Sphere("self", {0, 0, 0}, 1, 12);
    Sphere("ground", {0, -1, 0}, 1, kGroundLayer);
    Sphere("outside", {13, 0, 0}, 0.5f, 9);
    Box("slab", {0, 0, 12.9f}, {2, 2, 2}, 9);  // its nearest face is 11.9 away

    auto names = [](const std::vector<Ref<Collider>>& cs) {
        std::vector<std::string> out;
        for (auto& c : cs) out.push_back(c->gameObject()->name);
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 11, kBuildingMask)),
              (std::vector<std::string>{"far", "mid", "near", "self"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 11, 1 << 9)), (std::vector<std::string>{"mid"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 11.9f, kBuildingMask)),
              (std::vector<std::string>{"far", "mid", "near", "self", "slab"}));

    // Once kept, the list reads null for a destroyed entry instead of dangling.
    auto kept = Physics::OverlapSphere({0, 0, 0}, 11, kBuildingMask);
    Destroy(GameObject::Find("mid"));
    Frames(1);
    EXPECT_TRUE(kept[0] && !kept[1] && kept[2]);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 11, kBuildingMask)),
              (std::vector<std::string>{"far", "near", "self"}));
}

}  // namespace
}  // namespace qv
