/*
 * Answers ray and overlap queries on placed world shapes, each a sphere or an oriented box. The
 * public functions at the end pick a pair test by the shapes' kinds; a box is handled through
 * projections on its axes, which must be orthonormal. Nothing is kept between calls. Touching
 * counts as overlap, and a ray that misses leaves its outputs as they were.
 */
#include "platform/physics/shapes.h"

#include <cmath>

namespace qv::shapes {
namespace {

// Solves the ray's quadratic with the squared term taken as 1, so the direction must be of unit
// length. From 5 units away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24, disc =
// 1, and the hit is at 4.
bool RaySphere(const Ray& ray, const Vec3& c, float r, float maxDistance, float& t, Vec3& normal) {
    Vec3 m = ray.origin - c;
    float b = glm::dot(m, ray.direction);
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    if (b > 0) return false;    // pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxDistance) return false;
    t = hit;
    normal = glm::normalize(ray.GetPoint(hit) - c);
    return true;
}

bool RayBox(const Ray& ray, const WorldShape& s, float maxDistance, float& t, Vec3& normal) {
    // Slabs in the box's own frame.
    Vec3 o = glm::transpose(s.axes) * (ray.origin - s.center);
    Vec3 d = glm::transpose(s.axes) * ray.direction;
    float tmin = -INFINITY, tmax = INFINITY;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces: it misses if it starts outside
        // them, otherwise the slab sets no limit. This also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -s.half[i] || o[i] > s.half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-s.half[i] - o[i]) * inv, t2 = (s.half[i] - o[i]) * inv;
        float sg = -1;
        // Going down the axis, the ray enters by the positive face, so the normal's sign flips
        // with the swap.
        if (t1 > t2) {
            std::swap(t1, t2);
            sg = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = sg;
        }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;  // inside, or behind
    t = tmin;
    normal = s.axes[axis] * sign;
    return true;
}

Vec3 ClosestPointOnBox(const WorldShape& b, const Vec3& p) {
    Vec3 d = p - b.center;
    Vec3 q = b.center;
    for (int i = 0; i < 3; ++i) {
        float dist = glm::clamp(glm::dot(d, b.axes[i]), -b.half[i], b.half[i]);
        q += dist * b.axes[i];
    }
    return q;
}

bool SphereBox(const Vec3& c, float r, const WorldShape& b) {
    Vec3 q = ClosestPointOnBox(b, c);
    Vec3 d = q - c;
    return glm::dot(d, d) <= r * r;
}

// Separating axis test of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // Nearly parallel edges have a cross product near zero; the margin keeps rounding there from
    // passing for a gap.
    constexpr float kEps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vec3 tw = b.center - a.center;
    float t[3] = {glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    // The last nine candidate axes are cross products of an edge from each box. They are not
    // normalized, since distance and radii scale alike.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

bool RayCast(const Ray& ray, const WorldShape& s, float maxDistance, float& t, Vec3& normal) {
    if (s.kind == WorldShape::Kind::Sphere) return RaySphere(ray, s.center, s.radius, maxDistance, t, normal);
    return RayBox(ray, s, maxDistance, t, normal);
}

bool OverlapSphere(const WorldShape& s, const Vec3& center, float radius) {
    if (s.kind == WorldShape::Kind::Sphere) {
        Vec3 d = s.center - center;
        float r = s.radius + radius;
        return glm::dot(d, d) <= r * r;
    }
    return SphereBox(center, radius, s);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    // Overlap is symmetric, so the sphere can go second; past this line a is a box.
    if (a.kind == WorldShape::Kind::Sphere) return OverlapSphere(b, a.center, a.radius);
    if (b.kind == WorldShape::Kind::Sphere) return SphereBox(b.center, b.radius, a);
    return BoxBox(a, b);
}

}  // namespace qv::shapes
