/*
 * Finds a graphic's rect and sizes an image to its sprite's width and height.
 */
#include "platform/ui/graphic.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace qv {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // Both sides are checked before either is set, so a sprite with one bad side can't leave the
    // rect half resized.
    if (sprite->width <= 0 || sprite->height <= 0) {
        QV_LOG_WARN("sprite \"%s\" has no size; %s keeps its size", sprite->name.c_str(), gameObject()->name.c_str());
        return;
    }
    rt->SetSizeWithCurrentAnchors(0, static_cast<float>(sprite->width));
    rt->SetSizeWithCurrentAnchors(1, static_cast<float>(sprite->height));
}

}  // namespace qv
