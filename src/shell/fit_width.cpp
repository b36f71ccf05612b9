/*
 * Recomputes the sideways scale every frame but writes it only when it differs.
 */
#include "shell/fit_width.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace qv {

void FitWidth::Refit() {
    Transform* parent = transform()->parent();
    const RectTransform* box = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!box || length <= 0) return;
    // A parent 840 wide with inset 20 and length 1000 gives 0.8; insets wider than the parent give
    // 0.
    const float k = std::max(0.f, box->rect().width - 2 * inset) / length;
    const Vec3 s = transform()->localScale();
    if (s.x != k) transform()->localScale(Vec3(k, s.y, s.z));
}

}  // namespace qv
