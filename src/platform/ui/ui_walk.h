#pragma once
// The interface's one layout pass, shared by drawing and pointer routing.
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv::ui_detail {

struct Node {
    Graphic* graphic = nullptr;
    Vec2 corners[4];
    Rect bounds;
    float pixelScale = 1;
    Color color;
    bool clipped = false;
    Rect clip;
    bool visible = false;
    bool raycast = false;
};

/// Lays out every canvas (anchors kept across resizes) and lists its graphics in draw order.
void Walk(std::vector<Node>& out);
/// The corners hold p (a convex quad).
bool Contains(const Node& n, Vec2 p);

}  // namespace qv::ui_detail
