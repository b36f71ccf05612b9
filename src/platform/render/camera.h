#pragma once
// Cameras: orthographic or perspective, looking along their object's forward (+z) axis, y up.
// Screen points are in pixels with (0, 0) at the bottom left, as the game's input gives them.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace qv {

class Camera : public Component {
public:
    /// World-space interface boards are laid out through the main camera: its moves count.
    static constexpr bool kPartOfLayout = true;
    bool orthographic = true;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::Hex(0x3a6ea5);
    /// Higher depth draws later (on top).
    int depth = 0;
    /// Bit mask of the layers this camera draws.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Drawn after the interface, over it, keeping its pixels (a menu's showcase model over its panel).
    bool drawOverInterface = false;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    /// Every enabled camera, lowest depth first (the order they draw in).
    static std::vector<Camera*> allCameras();

    float aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    /// ProjectionMatrix() * ViewMatrix(), kept while the camera, its settings and the screen stay.
    const Mat4& ViewProjection() const;
    /// A ray from the camera through a screen point (pixels, origin bottom left).
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    /// World point to screen pixels (origin bottom left); z is the distance along the view axis.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    // What the kept view-projection was made from.
    struct Kept {
        bool valid = false;
        uint32_t version = 0;
        bool orthographic = false;
        float size = 0, fov = 0, nearClip = 0, farClip = 0;
        int width = 0, height = 0;
        bool operator==(const Kept&) const = default;
    };
    mutable Kept kept_;
    mutable Mat4 viewProjection_{1};
};

}  // namespace qv
