#pragma once
// The interface's one layout pass, shared by drawing and pointer routing.
#include <cstdint>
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

/// What a walk kept of each canvas, for the next: its nodes, the map they were placed through and the
/// layout count after them.
struct CanvasWalks {
    struct Kept {
        Handle canvas;
        Mat4 map{1};
        uint64_t madeAt = 0;
        uint64_t walk = 0;  // the walk that last listed it
        std::vector<Node> nodes;
    };
    std::vector<Kept> kept;
    uint64_t walks = 0;
};

/// Lays out every canvas (anchors kept across resizes) and lists its graphics in draw order. With
/// `reuse`, a canvas in which nothing changed since the last walk (Transform::layoutChangedAt, and no
/// change everywhere) and that is placed as it was lists its kept nodes: their places and raycast
/// flags are as a walk would make them, their colours as they were then.
void Walk(std::vector<Node>& out, CanvasWalks* reuse = nullptr);
/// The corners hold p (a convex quad).
bool Contains(const Node& n, Vec2 p);

}  // namespace qv::ui_detail
