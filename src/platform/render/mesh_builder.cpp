/*
 * Turns primitives into flat-shaded triangles. The shape methods place corners in local space and
 * end in Triangle, which applies the current transform, finds the face normal and appends three
 * vertices with the current tint. Merge bypasses Triangle and copies another mesh with its indices
 * shifted. Both paths add vertices through Vertex, which keeps the four vertex arrays equally
 * long. Build hands the arrays over and empties the mesh, but the transform and tint stay set for
 * the next one.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr float kTau = 6.28318530718f;

Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // The length is twice the triangle's area. Near zero there is no usable direction and dividing
    // could give NaN, so up stands in.
    return len > 1e-12f ? n / len : Vec3(0, 1, 0);
}
}  // namespace

void MeshBuilder::Vertex(Vec3 p, Vec3 n, Color c, float tint) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(c);
    mesh_.tints.push_back(tint);
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    a = Vec3(xf_ * Vec4(a, 1));
    b = Vec3(xf_ * Vec4(b, 1));
    c = Vec3(xf_ * Vec4(c, 1));
    // A mirroring transform would turn the face inside out.
    if (glm::determinant(glm::mat3(xf_)) < 0) std::swap(b, c);
    // Computed after the transform and the swap, so it fits the final corners even under uneven
    // scale or mirroring.
    Vec3 n = FaceNormal(a, b, c);
    // Read before the vertices go in: with 6 stored, this triangle's indices are 6, 7 and 8.
    auto base = static_cast<uint32_t>(mesh_.positions.size());
    Vertex(a, n, color, tint_);
    Vertex(b, n, color, tint_);
    Vertex(c, n, color, tint_);
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
    return *this;
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // The halves share no vertices and each gets its own normal, so corners out of plane show a
    // crease along a-c.
    Triangle(a, b, c, color);
    return Triangle(a, c, d, color);
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, Color color) {
    Vec3 h = size * 0.5f;
    // The arguments are signs that pick a side on each axis: centre (0, 1, 0) with size (2, 2, 2)
    // puts P(-1, 1, -1) at (-1, 2, -1).
    auto P = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
    Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), color);      // top
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), color);  // bottom
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), color);  // -z
    Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), color);      // +z
    Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), color);  // -x
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), color);      // +x
    return *this;
}

MeshBuilder& MeshBuilder::Frustum(Vec3 base, float r0, float r1, float height, int sides, Color color) {
    sides = std::max(sides, 3);
    Vec3 top = base + Vec3(0, height, 0);
    auto ring = [&](Vec3 c, float r, int i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return c + Vec3(std::cos(a) * r, 0, std::sin(a) * r);
    };
    // Each side adds its wall and one slice of each cap whose radius is above zero. Eight sides
    // make 32 triangles with two positive radii, 16 for a cone.
    for (int i = 0; i < sides; ++i) {
        Vec3 b0 = ring(base, r0, i), b1 = ring(base, r0, i + 1);
        Vec3 t0 = ring(top, r1, i), t1 = ring(top, r1, i + 1);
        // At radius zero two of the wall's corners fall together, so one triangle replaces the
        // quad and no zero-area face is added.
        if (r1 <= 0) Triangle(b0, top, b1, color);
        else if (r0 <= 0) Triangle(base, t0, t1, color);
        else Quad(b0, t0, t1, b1, color);
        if (r0 > 0) Triangle(base, b0, b1, color);
        if (r1 > 0) Triangle(top, t1, t0, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 base, float radius, float height, int sides, Color color) {
    return Frustum(base, radius, radius, height, sides, color);
}

MeshBuilder& MeshBuilder::Cone(Vec3 base, float radius, float height, int sides, Color color) {
    return Frustum(base, radius, 0, height, sides, color);
}

MeshBuilder& MeshBuilder::Pyramid(Vec3 base, Vec2 size, float height, Color color) {
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    Vec3 apex = base + Vec3(0, height, 0);
    // The corners go round so that each side faces outwards with the apex last; the base takes
    // them in reverse to face down.
    Vec3 c[4] = {base + Vec3(-hx, 0, -hz), base + Vec3(-hx, 0, hz), base + Vec3(hx, 0, hz), base + Vec3(hx, 0, -hz)};
    for (int i = 0; i < 4; ++i) Triangle(c[i], c[(i + 1) % 4], apex, color);
    // Base faces down.
    return Quad(c[0], c[3], c[2], c[1], color);
}

MeshBuilder& MeshBuilder::Prism(Vec3 center, Vec3 size, Color color) {
    Vec3 h = size * 0.5f;
    Vec3 l0 = center + Vec3(-h.x, -h.y, -h.z), r0 = center + Vec3(h.x, -h.y, -h.z), t0 = center + Vec3(0, h.y, -h.z);
    Vec3 l1 = center + Vec3(-h.x, -h.y, h.z), r1 = center + Vec3(h.x, -h.y, h.z), t1 = center + Vec3(0, h.y, h.z);
    Triangle(l0, t0, r0, color);  // -z end
    Triangle(l1, r1, t1, color);  // +z end
    Quad(l0, l1, t1, t0, color);  // left slope
    Quad(r0, t0, t1, r1, color);  // right slope
    return Quad(l0, r0, r1, l1, color);  // floor
}

MeshBuilder& MeshBuilder::Sphere(Vec3 center, float radius, int segments, Color color) {
    // The minimum, 4 segments and 2 rings, gives 8 triangles; 8 segments and 4 rings give 48.
    segments = std::max(segments, 4);
    int rings = std::max(segments / 2, 2);
    auto P = [&](int ring, int seg) {
        float v = 3.14159265359f * static_cast<float>(ring) / static_cast<float>(rings);
        float u = kTau * static_cast<float>(seg) / static_cast<float>(segments);
        return center + radius * Vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = P(r, s), b = P(r, s + 1), c = P(r + 1, s + 1), d = P(r + 1, s);
            // In the last ring c and d meet at the bottom pole, so that end needs one triangle per
            // segment too.
            if (r == 0) Triangle(a, c, d, color);  // a and b are the pole
            else if (r == rings - 1) Triangle(a, b, d, color);
            else Quad(a, b, c, d, color);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Merge(const Mesh& m, const Mat4& transform, Color color) {
    Mat4 full = xf_ * transform;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale. It
    // changes their length, hence the division below.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(full)));
    bool mirrored = glm::determinant(glm::mat3(full)) < 0;
    auto base = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Attributes the source lacks get defaults: an up normal, white, tint 1. The builder's own
        // tint is not used here.
        Vec3 n = i < m.normals.size() ? normalMat * m.normals[i] : Vec3(0, 1, 0);
        float len = glm::length(n);
        Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        Vertex(Vec3(full * Vec4(m.positions[i], 1)), len > 1e-12f ? n / len : Vec3(0, 1, 0),
               {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}, i < m.tints.size() ? m.tints[i] : 1.f);
    }
    // An incomplete last triple is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (mirrored) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
    }
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto out = std::make_shared<Mesh>();
    out->name = std::move(name);
    out->positions = std::move(mesh_.positions);
    out->normals = std::move(mesh_.normals);
    out->colors = std::move(mesh_.colors);
    out->tints = std::move(mesh_.tints);
    out->indices = std::move(mesh_.indices);
    out->MarkChanged();
    // Moved-from vectors have unspecified contents, so an empty mesh is assigned over them.
    mesh_ = Mesh();
    return out;
}

}  // namespace qv
