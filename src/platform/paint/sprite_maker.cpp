/*
 * Wraps a paint function in a Sprite's rasterize callback, which runs it on a canvas over that
 * sprite's own pixels.
 */
#include "platform/paint/sprite_maker.h"

#include <cmath>

#include "platform/paint/shapes.h"

namespace qv::paint {

std::shared_ptr<Sprite> MakeSprite(std::string name, int w, int h, std::function<void(Canvas&)> paint, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = w;
    s->height = h;
    s->border = border;
    // The sprite comes in as an argument: capturing s here would make it own itself and never be
    // freed.
    s->rasterize = [paint = std::move(paint)](Sprite& sp) {
        Canvas canvas(sp.width, sp.height, sp.rgba);
        if (paint) paint(canvas);
    };
    return s;
}

std::shared_ptr<Sprite> MakePanel(std::string name, int w, int h, float radius, const Brush& brush) {
    // Radius 8 with outline 1.5 gives 10.5, rounded up to 11 whole pixels.
    const float edge = std::ceil(radius + brush.outlineWidth + 1);
    return MakeSprite(
        std::move(name), w, h,
        [radius, brush](Canvas& c) { RoundedRect(c, {0, 0, float(c.width()), float(c.height())}, radius, brush); },
        Vec4(edge, edge, edge, edge));
}

}  // namespace qv::paint
