#pragma once
// The root of an interface tree: where its elements go on the screen.
//
// Screen space: scaled from the 1920 x 1080 reference; the canvas object sits at the screen centre
// scaled by scaleFactor, so its elements' world positions are screen pixels. World space: the canvas
// is a camera-facing board at its object's world position (as a child of a building it follows the
// building); one canvas unit is the object's world scale, projected by the main camera.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_field.h"
#include "platform/core/math.h"

namespace qv {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    LayoutField<RenderMode> renderMode = RenderMode::ScreenSpaceOverlay;
    LayoutField<ScaleMode> scaleMode = ScaleMode::ScaleWithScreenSize;
    LayoutField<Vec2> referenceResolution = Vec2(1920, 1080);
    /// 0 matches the width, 1 the height; between them, a blend in log space.
    LayoutField<float> matchWidthOrHeight = 0.f;
    /// Higher draws later (on top) and is hit first. World-space canvases draw below overlays.
    LayoutField<int> sortingOrder = 0;
    static constexpr bool kPartOfLayout = true;

    /// Screen pixels per canvas unit of a screen-space canvas.
    float scaleFactor() const;
    /// Canvas size in canvas units (the screen over the scale factor, for screen space).
    Vec2 size() const;
    RectTransform* rectTransform() const;

    /// Maps a point in this canvas's local units to screen pixels (x, y) with z the depth; false when a
    /// world-space canvas is behind the camera or there is no camera.
    bool CanvasToScreen(Mat4& out) const;

    /// Enabled root canvases in draw order.
    static std::vector<Canvas*> Ordered();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    /// Places a screen-space canvas for the current screen size (the layout pass calls it).
    void Refresh();
};

}  // namespace qv
