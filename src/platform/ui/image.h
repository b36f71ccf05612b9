#pragma once
// A picture: a sprite (or a plain colour), tinted, optionally filled part-way.
#include <memory>

#include "platform/core/resources.h"
#include "platform/ui/graphic.h"

namespace qv {

enum class ImageType { Simple, Sliced, Filled };
/// Horizontal fills from the left (origin 0) or right (1); vertical from the bottom (0) or top (1);
/// radial fills sweep around the centre starting at the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0..1, for ImageType::Filled.
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's pixel size (no sprite: unchanged).
    void SetNativeSize();
};

}  // namespace qv
