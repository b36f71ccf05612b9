#pragma once
// Vector types of the engine layer (glm underneath).
#define GLM_FORCE_SILENT_WARNINGS
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace qv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float a = 1) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
};

inline constexpr Quat QuatIdentity() { return Quat(1, 0, 0, 0); }
/// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat Euler(float xDeg, float yDeg, float zDeg);
inline Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
/// Euler angles in degrees (0..360) of a rotation, inverse of Euler().
Vec3 EulerAngles(const Quat& q);

}  // namespace qv
