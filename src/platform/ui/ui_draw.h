#pragma once
// What the renderer draws of the interface: every visible graphic of every canvas, in draw order
// (canvas order, then hierarchy order), with its final place on the screen. No layout is left to do.
#include <memory>
#include <vector>

#include "platform/core/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv {

struct UiDrawItem {
    /// Exactly one of the two is set. Valid until the end of the frame.
    const Image* image = nullptr;
    const Text* text = nullptr;
    /// Screen pixels, origin bottom left: bottom left, top left, top right, bottom right (rotation and
    /// scale applied).
    Vec2 corners[4];
    /// Axis-aligned bounds of the corners.
    Rect bounds;
    /// Screen pixels per unit of the element's own rectangle (scale font sizes and borders by it).
    float pixelScale = 1;
    /// The graphic's colour times its control tint, with the fade groups' alpha multiplied in.
    Color color;
    /// Set when a mask above clips the element; clip is in screen pixels.
    bool clipped = false;
    Rect clip;
    /// Image settings, copied.
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

/// Lays out every canvas and lists what to draw (alpha 0 and fully clipped graphics left out).
void CollectUiDrawList(std::vector<UiDrawItem>& out);

}  // namespace qv
