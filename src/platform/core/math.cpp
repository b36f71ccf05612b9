#include "platform/core/math.h"

#include <cmath>

namespace qv {

Quat Euler(float xDeg, float yDeg, float zDeg) {
    // A turn about z alone (a sway, a roll) skips the two turns that are exactly none: qy * qx is then
    // exactly the identity, so the product below is the general one's to the bit.
    const auto none = [](float deg) { return deg == 0 && !std::signbit(deg); };
    if (none(xDeg) && none(yDeg)) return QuatIdentity() * glm::angleAxis(glm::radians(zDeg), Vec3(0, 0, 1));
    Quat qx = glm::angleAxis(glm::radians(xDeg), Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(glm::radians(yDeg), Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(glm::radians(zDeg), Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
    // Inverse of qy * qx * qz (YXZ order).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = std::fmax(-1.f, std::fmin(1.f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float r) {
        float d = glm::degrees(r);
        d = std::fmod(d, 360.f);
        if (d < 0) d += 360.f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace qv
