/*
 * Turns the canvases into a flat list of graphics with their final screen corners, colour and
 * clip. Walk takes the canvases in order and sends a Walker down each hierarchy, which lays out
 * every active element against its parent's rectangle and passes fade and clip on to the children.
 * The resulting nodes serve both drawing and hit tests, so invisible ones stay in the list.
 * CollectUiDrawList keeps the visible images and texts; Contains tests a point against one node.
 */
#include "platform/ui/ui_draw.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_walk.h"

namespace qv {

namespace ui_detail {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    // Rectangles that do not meet give a zero size instead of a negative one: 0..10 and 20..30
    // become 20 with width 0.
    hi = glm::max(hi, lo);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct Walker {
    std::vector<Node>& out;
    Mat4 canvasMap;  // canvas-to-screen times world-to-canvas
    // One buffer shared by the whole recursion and cleared in each Visit, so a node must be done
    // with it before visiting its children.
    std::vector<Graphic*> graphics_;

    // Fade and clip are passed by value: what a node changes reaches its own subtree but not its
    // siblings.
    void Visit(Transform* t, const Rect& parentRect, FadeState fade, bool clipped, Rect clip) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        // One pass over the components sorts out what this node is.
        RectTransform* rt = nullptr;
        Selectable* sel = nullptr;
        bool mask = false;
        graphics_.clear();
        for (auto& up : go->components()) {
            Component* c = up.get();
            if (c->IsPendingDestroy()) continue;
            if (auto* g = ComponentAs<Graphic>(c)) {
                if (g->enabled()) graphics_.push_back(g);
            } else if (auto* r = ComponentAs<RectTransform>(c)) {
                if (!rt) rt = r;
            } else if (auto* f = ComponentAs<FadeGroup>(c)) {
                if (!f->enabled()) continue;
                // The reset comes before the group's own factors, so those still apply. Without
                // it, a group of 0.5 inside another of 0.5 gives 0.25.
                if (f->ignoreParentGroups) fade = FadeState{};
                fade.alpha *= f->alpha;
                fade.interactable = fade.interactable && f->interactable;
                fade.blocksRaycasts = fade.blocksRaycasts && f->blocksRaycasts;
            } else if (auto* s = ComponentAs<Selectable>(c)) {
                if (!sel) sel = s;
            } else if (auto* m = ComponentAs<RectMask>(c)) {
                mask = mask || m->enabled();
            }
        }
        Rect r{};
        if (rt) {
            // Has to run before localToWorld() is read below, as it may move the element to follow
            // its anchors.
            rt->SyncIn(parentRect);
            r = rt->RectIn(parentRect);
            const Mat4 m = canvasMap * t->localToWorld();
            Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
            Vec2 corners[4];
            Vec2 lo(1e30f), hi(-1e30f);
            for (int i = 0; i < 4; ++i) {
                corners[i] = Vec2(m * Vec4(local[i], 0, 1));
                lo = glm::min(lo, corners[i]);
                hi = glm::max(hi, corners[i]);
            }
            const Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            if (mask) {
                clip = clipped ? Intersect(clip, bounds) : bounds;
                clipped = true;
            }
            // Length of the left edge on screen over its local height: 50 units drawn 100 pixels
            // long give 2. At zero height the mapping's y axis supplies the scale.
            const float pixelScale = r.height > 0 ? glm::length(corners[1] - corners[0]) / r.height
                                                  : glm::length(Vec2(m[1]));
            // A control tints its target graphic, by default the first graphic on its object.
            Graphic* tinted = nullptr;
            if (sel) tinted = sel->targetGraphic ? sel->targetGraphic.get() : nullptr;
            if (sel && !sel->targetGraphic && !graphics_.empty()) tinted = graphics_[0];
            const bool inClip = !clipped || (Intersect(clip, bounds).width > 0 && Intersect(clip, bounds).height > 0);
            for (Graphic* g : graphics_) {
                Node n;
                n.graphic = g;
                std::copy(corners, corners + 4, n.corners);
                n.bounds = bounds;
                n.pixelScale = pixelScale;
                Color c = g->color;
                if (tinted == g) {
                    Color tint = sel->CurrentTint();
                    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
                }
                c.a *= fade.alpha * g->alphaFactor;
                n.color = c;
                n.clipped = clipped;
                n.clip = clip;
                // Visibility does not affect raycast: a graphic with alpha 0 is still listed and
                // can take the pointer.
                n.visible = c.a > 0 && inClip;
                n.raycast = g->raycastTarget && fade.blocksRaycasts;
                out.push_back(n);
            }
        }
        // Hierarchy order: later siblings draw on top.
        for (size_t i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), r, fade, clipped, clip);
    }
};

}  // namespace

// With reuse, a canvas that has not changed since its last walk gets its stored nodes copied
// instead of being visited again. Without it, each canvas that maps to the screen is walked in
// full.
void Walk(std::vector<Node>& out, CanvasWalks* reuse) {
    out.clear();
    const Engine& e = Engine::Get();
    const uint64_t walk = reuse ? ++reuse->walks : 0;
    size_t hint = 0;  // canvases mostly come in the order of the last walk
    for (Canvas* c : Canvas::Ordered()) {
        c->Refresh();
        Mat4 toScreen;
        // A canvas skipped here keeps its old walk number, so the erase at the end drops its
        // stored nodes.
        if (!c->CanvasToScreen(toScreen)) continue;
        const Mat4 map = toScreen * c->transform()->worldToLocal();
        CanvasWalks::Kept* kept = nullptr;
        if (reuse) {
            auto& list = reuse->kept;
            const auto same = [&](const CanvasWalks::Kept& k) { return k.canvas == c->handle(); };
            if (hint < list.size() && same(list[hint])) kept = &list[hint];
            else if (auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) kept = &*it;
            if (kept) {
                hint = static_cast<size_t>(kept - list.data()) + 1;
                kept->walk = walk;
                // Stored nodes hold screen positions, so they are good only under an identical
                // mapping and with no layout change, in this canvas or everywhere, later than
                // madeAt.
                if (kept->map == map && c->transform()->layoutChangedAt() <= kept->madeAt &&
                    e.layoutChangedEverywhere() <= kept->madeAt) {
                    out.insert(out.end(), kept->nodes.begin(), kept->nodes.end());
                    continue;
                }
            }
        }
        const size_t begin = out.size();
        Walker w{out, map, {}};
        w.Visit(c->transform(), Rect{}, FadeState{}, false, Rect{});
        if (!reuse) continue;
        if (!kept) {
            reuse->kept.push_back({.canvas = c->handle(), .walk = walk});
            kept = &reuse->kept.back();
            hint = reuse->kept.size();
        }
        kept->map = map;
        // Counted after its walk: placing its parts for the screen is part of it.
        kept->madeAt = e.layoutVersion();
        // Nodes from begin onwards belong to this canvas; earlier ones came from the canvases
        // before it.
        kept->nodes.assign(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
    }
    if (reuse) std::erase_if(reuse->kept, [walk](const CanvasWalks::Kept& k) { return k.walk != walk; });
}

bool Contains(const Node& n, Vec2 p) {
    if (!n.bounds.Contains(p)) return false;
    if (n.clipped && !n.clip.Contains(p)) return false;
    // Inside a convex quad: on the same side of all four edges.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = n.corners[i], b = n.corners[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        // The first nonzero side sets the sign to match, so mirrored quads, whose corners run the
        // other way round, work too. Points exactly on an edge line are skipped and do not rule a
        // hit out.
        if (sign == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

}  // namespace ui_detail

void CollectUiDrawList(std::vector<UiDrawItem>& out) {
    // Static to reuse its memory from call to call, which means calls must not overlap.
    static std::vector<ui_detail::Node> nodes;
    ui_detail::Walk(nodes);
    out.clear();
    for (const auto& n : nodes) {
        if (!n.visible) continue;
        UiDrawItem it;
        it.image = dynamic_cast<const Image*>(n.graphic);
        it.text = it.image ? nullptr : dynamic_cast<const Text*>(n.graphic);
        if (!it.image && !it.text) continue;
        std::copy(n.corners, n.corners + 4, it.corners);
        it.bounds = n.bounds;
        it.pixelScale = n.pixelScale;
        it.color = n.color;
        it.clipped = n.clipped;
        it.clip = n.clip;
        if (it.image) {
            // Shares ownership, so the sprite outlives a change of the image's sprite for as long
            // as the item exists.
            it.sprite = it.image->sprite;
            it.type = it.image->type;
            it.fillMethod = it.image->fillMethod;
            it.fillAmount = std::clamp(it.image->fillAmount, 0.f, 1.f);
            it.fillOrigin = it.image->fillOrigin;
            it.fillClockwise = it.image->fillClockwise;
            it.preserveAspect = it.image->preserveAspect;
        }
        out.push_back(std::move(it));
    }
}

}  // namespace qv
