/*
 * Fills a RenderQueue from the scene for one camera and checks what ends up in which list.
 * Renderers and billboards stand in static lists while they are enabled, and Collect reads them
 * without a frame having to run first. Opaque copies are gathered into batches by mesh and
 * material, while transparent items, overlays and billboards are kept apart and sorted farthest
 * first. The fixture's queue is collected into repeatedly within some tests, so each Collect must
 * replace what the last one left.
 */
#include "platform/render/render_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace qv {
namespace {

class RenderQueueTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = GameObject::Create("cam")->AddComponent<Camera>();
        cube = MeshBuilder().Box({}, {1, 1, 1}, Color::White()).Build("cube");
        // Material is filled by position here and below, so reordering its fields would change
        // what these materials mean.
        red = std::make_shared<Material>(Material{"red", Color(1, 0, 0)});
        glass = std::make_shared<Material>(Material{"glass", Color(1, 1, 1, 0.5f), Color::Clear(), "lit", true});
    }
    // The renderer shares the fixture's cube, so objects with the same material fall into one
    // batch. The pointer is returned so that a test can adjust the renderer before collecting; a
    // null material is allowed.
    MeshRenderer* Add(const char* name, std::shared_ptr<Material> mat, Vec3 pos, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->position(pos);
        return go->AddComponent<MeshRenderer>(cube, std::move(mat));
    }
    void Clear() {
        // Loops over a copy because destroying a renderer takes it out of All() during the loop.
        // DestroyImmediate makes the objects vanish at once, so a test can refill the scene
        // without running a frame. This relies on one renderer per object: with two, the copy
        // would still hold a pointer to the second after its object was gone.
        for (MeshRenderer* r : std::vector<MeshRenderer*>(MeshRenderer::All())) Engine::Get().DestroyImmediate(r->gameObject());
    }
    Camera* cam = nullptr;
    std::shared_ptr<Mesh> cube;
    std::shared_ptr<Material> red, glass;
    RenderQueue q;
};

TEST_F(RenderQueueTest, CopiesOfOneMeshAndMaterialShareOneBatch) {
    for (int i = 0; i < 5; ++i) Add("troop", red, {float(i), 0, 10});
    Add("plain", nullptr, {0, 0, 10});
    q.Collect(*cam);
    ASSERT_EQ(q.opaque().size(), 2u);
    // Batches come in the order in which their first copy was met, so red precedes the default
    // material.
    EXPECT_EQ(q.opaque()[0].material, red.get());
    EXPECT_EQ(q.opaque()[0].models.size(), 5u);
    // Column 3 of a model matrix is its translation, and the copies keep their order of creation:
    // the fourth stands at x = 3.
    EXPECT_EQ(Vec3(q.opaque()[0].models[3][3]), Vec3(3, 0, 10));
    EXPECT_EQ(q.opaque()[1].material, &RenderQueue::DefaultMaterial());
    // Counts copies, not batches: 5 red and 1 plain.
    EXPECT_EQ(q.instanceCount(), 6u);
}

TEST_F(RenderQueueTest, SkipsHiddenDisabledCulledAndDestroyed) {
    // The objects stand at the same visible spot, so nothing but the property under test can keep
    // one out.
    Add("shown", red, {0, 0, 5});
    Add("inactive", red, {0, 0, 5})->gameObject()->SetActive(false);
    Add("disabled", red, {0, 0, 5})->enabled(false);
    Add("culled", red, {0, 0, 5}, 9);
    auto* dying = Add("dying", red, {0, 0, 5});
    auto* meshless = Add("meshless", red, {0, 0, 5});
    meshless->mesh = nullptr;
    // Destroy takes effect later, so the object still exists when Collect runs and must be passed
    // over because it is doomed.
    Destroy(dying->gameObject());
    // Clears bit 9 alone, the layer of "culled"; the others are on layer 0.
    cam->cullingMask = ~(1u << 9);
    q.Collect(*cam);
    ASSERT_EQ(q.opaque().size(), 1u);
    EXPECT_EQ(q.opaque()[0].models.size(), 1u);

    // A MeshFilter supplies the mesh of a renderer that has none.
    meshless->gameObject()->AddComponent<MeshFilter>()->mesh = cube;
    Frames(1);  // the dying one is gone now
    q.Collect(*cam);
    EXPECT_EQ(q.opaque()[0].models.size(), 2u);
}

TEST_F(RenderQueueTest, TheRenderersListedAreTheEnabledOnesInEnableOrder) {
    // Writes the renderers' names in list order, then each billboard's name after a plus sign, so
    // one string shows both lists.
    const auto names = [] {
        std::string out;
        for (const MeshRenderer* r : MeshRenderer::All()) out += r->gameObject()->name;
        for (const Billboard* b : Billboard::All()) out += "+" + b->gameObject()->name;
        return out;
    };
    MeshRenderer* a = Add("a", red, {});
    MeshRenderer* b = Add("b", red, {});
    MeshRenderer* c = Add("c", red, {});
    Billboard* glow = c->gameObject()->AddComponent<Billboard>();
    EXPECT_EQ(names(), "abc+c");
    // Disabling takes b out and enabling puts it at the end: abc, ac, acb. The second enable
    // changes nothing and must not list b twice.
    b->enabled(false);
    b->enabled(true);
    b->enabled(true);
    EXPECT_EQ(names(), "acb+c");
    a->gameObject()->SetActive(false);
    glow->enabled(false);
    EXPECT_EQ(names(), "cb");
    // Never enabled, then gone: nothing to take out.
    GameObject* dark = GameObject::Create("d");
    // Switched off before the components are added, so they never enter the lists, and destroying
    // them must not disturb the entries of others.
    dark->SetActive(false);
    dark->AddComponent<MeshRenderer>(cube, red);
    dark->AddComponent<Billboard>();
    Destroy(dark);
    Destroy(c->gameObject());
    Frames(1);
    EXPECT_EQ(names(), "b");
    a->gameObject()->SetActive(true);
    // Switching the object on again counts as a new enable, so a joins behind b and does not
    // regain its first place.
    EXPECT_EQ(names(), "ba");
}

TEST_F(RenderQueueTest, OnlyMeshesThatReachIntoTheViewAreDrawn) {
    // The default camera: orthographic, half height 5, looking along +z from the origin.
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        // The second pass adds the same scene again, so the first pass's objects must go or the
        // counts would double.
        Clear();
        Add("ahead", red, {0, 0, 10});
        Add("behind", red, {0, 0, -10});
        Add("far off to the side", red, {200, 0, 10});
        Add("beyond the far plane", red, {0, 0, 2000});
        // The cube reaches from y = 4.8 to 5.8, across the orthographic top edge at 5.
        Add("half in at the top edge", red, {0, 5.3f, 10});
        auto* big = Add("big, centre outside", red, {0, 9, 10});
        // Scaled to 10 units the cube reaches down to y = 4, so it shows although its centre at 9
        // is outside. Judging by the centre or by the unscaled bounds would lose it.
        big->transform()->localScale(Vec3(10));
        // Filled by hand without MarkChanged: no bounds to judge by, so drawn.
        auto raw = std::make_shared<Mesh>(*cube);
        raw->boundsMin = raw->boundsMax = Vec3(0);
        Add("no bounds", red, {200, 0, 10})->mesh = raw;
        q.Collect(*cam);
        // One batch holds the shared cube with three copies: ahead, half in and big. The other
        // holds the copied mesh, which is a mesh of its own despite equal contents.
        ASSERT_EQ(q.opaque().size(), 2u);
        EXPECT_EQ(q.opaque()[0].models.size(), 3u) << (ortho ? "ortho" : "perspective");
    }
}

TEST_F(RenderQueueTest, EachCopyCarriesItsWalkPhaseBesideItsModel) {
    Add("plain", red, {0, 0, 10});
    Add("left", red, {-1, 0, 10})->walkPhase = 1.5f;
    Add("other look", nullptr, {0, 1, 10})->walkPhase = 0.25f;
    Add("right", red, {1, 0, 10})->walkPhase = 4.f;
    Add("pane", glass, {0, 0, 12})->walkPhase = 2.f;
    q.Collect(*cam);
    ASSERT_EQ(q.opaque().size(), 2u);
    const DrawBatch& troops = q.opaque()[0];
    ASSERT_EQ(troops.walkPhases.size(), troops.models.size());
    // A copy that stands still also takes an entry, 0, because phases and models are matched by
    // index. Leaving it out would hand "left" the phase of "right".
    const std::vector<std::pair<float, float>> want = {{0.f, 0.f}, {-1.f, 1.5f}, {1.f, 4.f}};  // x, phase
    ASSERT_EQ(troops.models.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(troops.models[i][3].x, want[i].first) << i;
        EXPECT_EQ(troops.walkPhases[i], want[i].second) << i;
    }
    EXPECT_EQ(q.opaque()[1].walkPhases, std::vector<float>{0.25f});
    ASSERT_EQ(q.transparent().size(), 1u);
    EXPECT_EQ(q.transparent()[0].walkPhase, 2.f);

    // A frame later the batch keeps its storage but not the last frame's phases.
    Clear();
    Add("still", red, {0, 0, 10});
    q.Collect(*cam);
    // The first Collect left three phases in this batch; exactly one may remain, or the still
    // object would inherit an old one.
    EXPECT_EQ(q.opaque()[0].walkPhases, std::vector<float>{0.f});
}

TEST_F(RenderQueueTest, AWalkingMeshIsKeptWhileItsSwayReachesIntoTheView) {
    // A bar three units out along x: turned 8 degrees up at the top of a step (phase pi/2) its tip
    // rises 0.49, lifted 0.05 more, past the sphere round its bounds at rest (radius 0.5). Under the
    // bottom edge (y = -5) at rest, its tip shows while it walks.
    auto bar = MeshBuilder().Box({3, 0, 0}, {1, 0.01f, 0.01f}, Color::White()).Build("bar");
    for (float phase : {0.f, 1.5707964f}) {
        Clear();
        // At rest the bounding sphere ends at -5.52 + 0.5 = -5.02, just below the edge, so the bar
        // is dropped. Walking, the tip reaches -5.52 + 0.49 + 0.05 = -4.98, just above it.
        auto* r = Add("walker", red, {0, -5.52f, 10});
        r->mesh = bar;
        r->walkPhase = phase;
        q.Collect(*cam);
        EXPECT_EQ(q.instanceCount(), phase != 0 ? 1u : 0u) << phase;
    }
}

TEST_F(RenderQueueTest, TransparentAndEffectsSortFarthestFirst) {
    Add("near", glass, {0, 0, 3});
    Add("far", glass, {0, 0, 30});
    Add("mid", glass, {0, 0, 10});
    // Created nearest first, so the order of creation alone would fail the check at the end.
    for (float z : {4.f, 40.f}) {
        auto* go = GameObject::Create("spark");
        go->transform()->position({0, 0, z});
        go->AddComponent<Billboard>();
    }
    q.Collect(*cam);
    EXPECT_TRUE(q.opaque().empty());
    ASSERT_EQ(q.transparent().size(), 3u);
    // Depth is the distance along the view; with the camera at the origin looking along +z it
    // equals the object's z.
    EXPECT_FLOAT_EQ(q.transparent()[0].depth, 30);
    EXPECT_FLOAT_EQ(q.transparent()[2].depth, 3);
    ASSERT_EQ(q.billboards().size(), 2u);
    EXPECT_FLOAT_EQ(q.billboards()[0].depth, 40);
}

TEST_F(RenderQueueTest, OverlaysGoApartFarthestFirstWhateverElseTheirMaterialSays) {
    auto marker = std::make_shared<Material>(Material{"marker", Color(1, 0, 0)});
    marker->overlay = true;  // not marked transparent: an overlay is never batched with the opaque
    Add("near", marker, {0, 0, 4});
    Add("far", marker, {0, 0, 20});
    Add("glass", glass, {0, 0, 10});
    Add("solid", red, {0, 0, 10});
    q.Collect(*cam);
    ASSERT_EQ(q.overlay().size(), 2u);
    EXPECT_FLOAT_EQ(q.overlay()[0].depth, 20);
    EXPECT_FLOAT_EQ(q.overlay()[1].depth, 4);
    EXPECT_EQ(q.transparent().size(), 1u);
    ASSERT_EQ(q.opaque().size(), 1u);
    EXPECT_EQ(q.opaque()[0].models.size(), 1u);
    // Overlays and transparent items count as instances too: 2 markers, 1 glass and 1 solid.
    EXPECT_EQ(q.instanceCount(), 4u);
    q.Clear();
    EXPECT_TRUE(q.overlay().empty());
}

}  // namespace
}  // namespace qv
