#pragma once
// Builds flat-shaded low-poly meshes out of primitives:
//
//   MeshBuilder b;
//   b.Tint(0).Box({0, 1, 0}, {2, 2, 2}, stone);            // keeps its own colour
//   b.Tint(1).Cone({0, 2, 0}, 1.4f, 1.2f, 8, Color::White()); // takes the material (team) colour
//   auto mesh = b.Build("castle");
//
// Faces wind so that the cross product (b - a) x (c - a) points outwards.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace qv {

class MeshBuilder {
public:
    /// Tint weight of the vertices added next (see Mesh::tints); 1 at first.
    MeshBuilder& Tint(float weight) {
        tint_ = weight;
        return *this;
    }
    /// Transform applied to the primitives added next (identity at first).
    MeshBuilder& SetTransform(const Mat4& m) {
        xf_ = m;
        return *this;
    }
    MeshBuilder& ResetTransform() { return SetTransform(Mat4(1)); }

    MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    /// Two triangles a-b-c and a-c-d (corners in order around the face).
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    /// Axis-aligned box around its centre.
    MeshBuilder& Box(Vec3 center, Vec3 size, Color color);
    /// Upright cylinder standing on baseCenter.
    MeshBuilder& Cylinder(Vec3 baseCenter, float radius, float height, int sides, Color color);
    /// Upright cone standing on baseCenter.
    MeshBuilder& Cone(Vec3 baseCenter, float radius, float height, int sides, Color color);
    /// Upright truncated cone (a cylinder or cone when one radius is equal or zero).
    MeshBuilder& Frustum(Vec3 baseCenter, float bottomRadius, float topRadius, float height, int sides, Color color);
    /// Four-sided pyramid on a base of size.x by size.y (x and z) standing on baseCenter.
    MeshBuilder& Pyramid(Vec3 baseCenter, Vec2 size, float height, Color color);
    /// Triangular prism (a gable roof): the triangle spans size.x and size.y in x-y, the ridge runs along z.
    MeshBuilder& Prism(Vec3 center, Vec3 size, Color color);
    /// Low-poly sphere: `segments` around, segments / 2 rings.
    MeshBuilder& Sphere(Vec3 center, float radius, int segments, Color color);
    /// Adds a whole mesh through a transform, its colours multiplied by `color`, keeping its tints.
    MeshBuilder& Merge(const Mesh& mesh, const Mat4& transform, Color color = Color::White());

    size_t vertexCount() const { return mesh_.positions.size(); }
    /// Hands over the mesh (bounds computed) and starts a new empty one.
    std::shared_ptr<Mesh> Build(std::string name = "");

private:
    void Vertex(Vec3 p, Vec3 n, Color c, float tint);

    Mesh mesh_;
    Mat4 xf_{1};
    float tint_ = 1;
};

}  // namespace qv
