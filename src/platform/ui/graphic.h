#pragma once
// Something the interface draws: a picture or a text.
#include "platform/core/component.h"
#include "platform/core/layout_field.h"
#include "platform/core/math.h"

namespace qv {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Takes the pointer (hidden or transparent graphics too, as long as they are active).
    LayoutField<bool> raycastTarget = true;
    /// Extra alpha factor set by controls (a toggle's check mark); multiplies color.a.
    float alphaFactor = 1;

    RectTransform* rectTransform() const;
    static constexpr bool kPartOfLayout = true;
    float alpha() const { return color.a; }
    void alpha(float a) { color.a = a; }
};

}  // namespace qv
