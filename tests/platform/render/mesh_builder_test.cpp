/*
 * Builds primitives and merged meshes and checks their triangles, winding, normals, bounds,
 * colours and identity purely as data, without an engine fixture. Shapes gather in a builder until
 * Build hands them over as a mesh and leaves the builder empty. The face check works out each
 * normal again from the order of the corners, so it catches a wrong winding even where the stored
 * normals look right.
 */
#include "platform/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// Every face of a convex primitive must face away from its centre, or back-face culling eats it.
void ExpectOutwardAndValid(const Mesh& m, Vec3 centre, const char* what) {
    // A failed ASSERT leaves only this helper, not the calling test. It comes first because the
    // loop below looks up positions through the indices.
    ASSERT_TRUE(m.IsValid()) << what;
    ASSERT_GT(m.triangleCount(), 0u) << what;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        Vec3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]],
             c = m.positions[m.indices[t * 3 + 2]];
        // The direction follows the winding a, b, c, and the length is twice the area, so a length
        // near zero means a collapsed triangle.
        Vec3 n = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(n), 1e-6f) << what << ": degenerate face " << t;
        // The vector from the centre to the middle of the face must lean the same way as the
        // normal. This holds only for convex shapes with the centre strictly inside.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.f - centre), 0) << what << ": face " << t << " points inwards";
        EXPECT_NEAR(glm::dot(glm::normalize(n), m.normals[m.indices[t * 3]]), 1, 1e-4) << what;
    }
}

TEST(MeshBuilder, PrimitivesAreClosedOutwardFacingAndFlat) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> add;
        // Must lie strictly inside the solid, not on its surface, or the outward test fails for
        // faces that are right.
        Vec3 centre;
        size_t triangles;
    };
    const Color c = Color::White();
    // The counts include the caps: a cylinder of 8 sides has 16 wall triangles and 8 for each cap,
    // 32 in all. The inverted cone has a bottom radius of 0 and so no bottom cap: 6 for the sides
    // and 6 for the top. The mirrored box has one negative scale factor, which would turn its
    // faces inwards if the winding were not swapped.
    const Case cases[] = {
        {"box", [&](MeshBuilder& b) { b.Box({1, 2, 3}, {2, 1, 4}, c); }, {1, 2, 3}, 12},
        {"cylinder", [&](MeshBuilder& b) { b.Cylinder({0, 0, 0}, 1, 2, 8, c); }, {0, 1, 0}, 32},
        {"cone", [&](MeshBuilder& b) { b.Cone({0, 0, 0}, 1, 2, 6, c); }, {0, 0.5f, 0}, 12},
        {"frustum", [&](MeshBuilder& b) { b.Frustum({0, 0, 0}, 2, 1, 1, 5, c); }, {0, 0.5f, 0}, 20},
        {"inverted cone", [&](MeshBuilder& b) { b.Frustum({0, 0, 0}, 0, 1, 2, 6, c); }, {0, 1.5f, 0}, 12},
        {"pyramid", [&](MeshBuilder& b) { b.Pyramid({0, 0, 0}, {2, 3}, 2, c); }, {0, 0.5f, 0}, 6},
        {"prism", [&](MeshBuilder& b) { b.Prism({0, 1, 0}, {2, 1, 3}, c); }, {0, 0.8f, 0}, 8},
        {"sphere", [&](MeshBuilder& b) { b.Sphere({0, 0, 0}, 1, 8, c); }, {0, 0, 0}, 48},
        {"mirrored box", [&](MeshBuilder& b) { b.SetTransform(glm::scale(Mat4(1), Vec3(-1, 1, 1))).Box({}, {1, 1, 1}, c); },
         {0, 0, 0}, 12},
    };
    for (const Case& k : cases) {
        MeshBuilder b;
        k.add(b);
        auto m = b.Build(k.name);
        EXPECT_EQ(m->triangleCount(), k.triangles) << k.name;
        ExpectOutwardAndValid(*m, k.centre, k.name);
    }
}

TEST(MeshBuilder, MergeTransformsAndKeepsTintsAndColours) {
    MeshBuilder part;
    // A tint holds for the shapes added after it, so the box gets 0 and the pyramid 1.
    part.Tint(0).Box({0, 0, 0}, {1, 1, 1}, Color(0.5f, 0.5f, 0.5f));
    part.Tint(1).Pyramid({0, 0.5f, 0}, {1, 1}, 1, Color::White());
    auto piece = part.Build("piece");

    MeshBuilder b;
    // The scale acts first, then the move. The box's x from -0.5 to 0.5 becomes -1 to 1 and then 9
    // to 11, and the pyramid's tip at y = 1.5 rises to 3.
    Mat4 xf = glm::translate(Mat4(1), Vec3(10, 0, 0)) * glm::scale(Mat4(1), Vec3(2));
    b.Merge(*piece, xf, Color(1, 0, 0));
    auto m = b.Build("merged");
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(m->vertexCount(), piece->vertexCount());
    EXPECT_EQ(m->boundsMin, Vec3(9, -1, -1));
    EXPECT_EQ(m->boundsMax, Vec3(11, 3, 1));
    EXPECT_EQ(m->tints.front(), 0.f);
    EXPECT_EQ(m->tints.back(), 1.f);
    // The merge colour multiplies the piece's own: 0.5 * 1 for red, 0.5 * 0 for green and blue.
    EXPECT_EQ(m->colors.front(), Color(0.5f, 0, 0));

    // A mirroring merge must turn the faces back outwards.
    auto box = MeshBuilder().Box({}, {1, 1, 1}, Color::White()).Build();
    auto mirrored = MeshBuilder().Merge(*box, glm::scale(Mat4(1), Vec3(1, -2, 1))).Build();
    ExpectOutwardAndValid(*mirrored, {0, 0, 0}, "mirrored merge");
}

TEST(MeshBuilder, BuildStartsOverAndIdsAreUnique) {
    MeshBuilder b;
    auto first = b.Box({}, {1, 1, 1}, Color::White()).Build();
    EXPECT_EQ(b.vertexCount(), 0u);
    // Built with the same builder: had the box stayed in it, this mesh would hold the box's
    // triangles as well.
    auto second = b.Cone({}, 1, 1, 4, Color::White()).Build();
    EXPECT_NE(first->id(), second->id());
    EXPECT_EQ(first->triangleCount(), 12u);
    uint32_t v = second->version();
    second->MarkChanged();
    EXPECT_NE(second->version(), v);

    // GPU caches key on the id: a copy must not share it, an assignment must ask for a re-upload.
    Mesh copy(*first);
    EXPECT_NE(copy.id(), first->id());
    EXPECT_EQ(copy.triangleCount(), 12u);
    uint64_t id = copy.id();
    v = copy.version();
    copy = *second;
    // The id belongs to the object and survives new contents, while the version tells a cache that
    // what it holds under that id is out of date.
    EXPECT_EQ(copy.id(), id);
    EXPECT_NE(copy.version(), v);
    EXPECT_EQ(copy.triangleCount(), second->triangleCount());
}

}  // namespace
}  // namespace qv
