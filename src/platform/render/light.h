#pragma once
// A directional light: it shines along its object's forward axis.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 0.6f;
    /// Light that reaches faces turned away from the sun.
    Color ambient = Color(0.45f, 0.47f, 0.52f);

    /// The first enabled light, or null (the renderer then uses a default sun from above and behind).
    static Light* main();
    /// The direction the light travels, in world space.
    Vec3 direction() const { return transform()->forward(); }

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace qv
