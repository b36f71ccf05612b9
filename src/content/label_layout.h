#pragma once
// Where the garrison labels stand on the screen. Each label hangs at its building's foot, sized with
// the map within the limits GarrisonLabel sets; where buildings stand close, neighbouring plates
// would touch, so the labels are set apart: a plate slides a little sideways or down from its foot
// (never far enough to leave its building), and only a crowd that sliding cannot part makes its
// labels a little smaller. Every plate keeps one width whatever its figures read, so a figure that
// gains a digit moves nothing, and the places are worked out again only when the view changes.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv::content {

/// One label to place: its foot on the screen (pixels) and its plate's width in layout units.
struct LabelFoot {
    Vec2 foot;
    float width = 0;
};

/// The labels' common size (pixels per layout unit) and each plate's shift from its foot (pixels).
struct LabelPlaces {
    float scale = 0;
    std::vector<Vec2> shift;
};

/// Places plates `plateHeight` layout units tall hanging below their feet, each with the room of an
/// upgrade button (`button` units square, its right edge on the plate's, resting on the plate's top)
/// kept off the other plates. The size is `scale` unless the labels cannot be parted at it; it never
/// falls below `smallest`. The answer depends on the feet's places relative to one another only.
LabelPlaces PlaceLabels(const std::vector<LabelFoot>& labels, float scale, float smallest, float plateHeight,
                        float button);

/// Sits on the buildings' parent: sizes and places the labels of its children each drawn frame.
class LabelLayout : public Component {
public:
    void LateUpdate() override;

private:
    // What the places were worked out for.
    int screenWidth_ = 0, screenHeight_ = 0;
    size_t count_ = 0;
    float orthographicSize_ = 0;
    Quat rotation_ = QuatIdentity();
    LabelPlaces places_;
};

}  // namespace qv::content
