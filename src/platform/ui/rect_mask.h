#pragma once
#include "platform/core/component.h"

namespace qv {

/// Clips the drawing and the pointer hits of everything below to this element's rectangle.
class RectMask : public Component {
public:
    static constexpr bool kPartOfLayout = true;
};

}  // namespace qv
