#pragma once
// Tweens of interface values; they die with the element they animate.
#include "platform/tween/tweens.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace qv::Tweens {

/// Alpha of an image or a text.
Tween Fade(Graphic* graphic, float alpha, float duration);
/// Alpha of a fade group (its whole subtree).
Tween Fade(FadeGroup* group, float alpha, float duration);
Tween ColorTo(Graphic* graphic, Color to, float duration);
Tween FillAmount(Image* image, float to, float duration);
Tween AnchorPos(RectTransform* rect, Vec2 to, float duration);
Tween SizeDelta(RectTransform* rect, Vec2 to, float duration);

}  // namespace qv::Tweens
