#pragma once
// Sprites painted on first use: content registers them by path, and the pixels are made only when
// something draws them.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/resources.h"
#include "platform/paint/canvas.h"

namespace qv::paint {

/// A sprite of w x h pixels whose pixels `paint` makes on first use; `border` sets nine-slice edges.
std::shared_ptr<Sprite> MakeSprite(std::string name, int w, int h, std::function<void(Canvas&)> paint,
                                   Vec4 border = Vec4(0));

/// A nine-slice panel: rounded rectangle with a vertical gradient and an outline; the borders cover
/// the corners so the panel stretches to any size.
std::shared_ptr<Sprite> MakePanel(std::string name, int w, int h, float radius, const Brush& brush);

}  // namespace qv::paint
