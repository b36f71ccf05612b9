#pragma once
// One segment of the team strength bar. The four segments lie on top of one another with cumulative
// lengths out of 1208; a segment knows its team only by its object name.
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace qv {

class RectTransform;

class ProgressBar : public Component {
public:
    /// Full length of the bar and height of every segment.
    static constexpr float kLength = 1208;
    static constexpr float kHeight = 18;

    Ref<RectTransform> rect;
    /// The length the segment is moving to or has reached.
    float width = 0;

    void Start() override;
    /// Recomputes the segment's length from the battle's team strengths and animates to it over one
    /// second of game time. Reaching exactly 0 clears the team's troop list and hides the segment.
    void Bar();
    /// Target length of a segment by its name, for strengths red, yellow, green and total.
    static float TargetLength(const std::string& name, float red, float yellow, float green, float total);

private:
    Tween move_;
};

/// Redraws the red, green and yellow segments of the live battle (the blue one never changes).
void RedrawStrengthBar();

}  // namespace qv
