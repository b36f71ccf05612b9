/*
 * Builds signed distance functions for the interface's shapes and hands them to Canvas::Fill with
 * the box of pixels to visit. The primitives return closures holding copies of their parameters,
 * so a shape outlives the arguments it was made from. Combiners such as Union and Subtract nest
 * these closures, while stars, arrows and ticks are point lists given to Polygon or Polyline. The
 * painters at the end draw at once, so what they paint later lies over what came before.
 */
#include "platform/paint/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/text/emoji.h"

namespace qv::paint {
namespace {

constexpr float kPi = 3.14159265358979f;

// The projection of p is clamped to the segment, so points past an end measure to that end and
// thick lines get round caps. When a equals b, h is 0 and the distance is to that point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
    return glm::length(pa - ba * h);
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

Sdf RoundedBox(PaintRect r, float radius) {
    const Vec2 c = r.centre();
    const Vec2 half(r.w / 2, r.h / 2);
    // A larger radius would turn the inner box below inside out; a 40 x 10 box asked for 20 gets 5
    // and becomes a capsule.
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    return [=](Vec2 p) {
        // q is relative to the box shrunk by the radius. A 20 x 10 box with radius 2 has q = (-8,
        // -3) at its centre, giving -3 - 2 = -5, the depth below the nearest side.
        const Vec2 q = glm::abs(p - c) - (half - Vec2(radius));
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

Sdf Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf Ring(Vec2 centre, float radius, float thickness) {
    // Radius 10 and thickness 4 put the edges at 8 and 12 from the centre.
    return [=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness / 2; };
}

Sdf Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        if (v.size() < 3) return 1e9f;
        // d stays squared through the loop, so one root at the end is enough.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            // An edge that spans p's height on one side of p flips the sign, so an odd count means
            // inside for either winding. The half-open test (>= at one end, < at the other) keeps
            // a vertex level with p from counting twice.
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Polyline(std::vector<Vec2> pts, float thickness) {
    return [pts = std::move(pts), thickness](Vec2 p) {
        float d = 1e9f;
        // Writing i + 1 < size keeps an empty list from wrapping around; with fewer than two
        // points d stays huge and nothing is filled.
        for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
        return d - thickness / 2;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so the maximum is negative only within a and
    // outside b.
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Sdf Offset(Sdf a, float by) {
    return [a = std::move(a), by](Vec2 p) { return a(p) - by; };
}

Sdf Star(Vec2 centre, float radius, int points, float inner) {
    points = std::max(3, points);
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is up with y down. Five points give ten vertices 36 degrees
        // apart, the odd ones on the inner radius.
        const float ang = -kPi / 2 + float(i) * kPi / float(points);
        const float r = (i % 2) ? radius * inner : radius;
        v.push_back(centre + Vec2(std::cos(ang), std::sin(ang)) * r);
    }
    return Polygon(std::move(v));
}

Sdf Arrow(PaintRect r, Direction dir) {
    // Built pointing right in a unit box, then mapped to the direction.
    const std::vector<Vec2> unit = {{0, 0.35f}, {0.55f, 0.35f}, {0.55f, 0.1f}, {1, 0.5f},
                                    {0.55f, 0.9f}, {0.55f, 0.65f}, {0, 0.65f}};
    std::vector<Vec2> v;
    for (Vec2 u : unit) {
        Vec2 q = u;
        // The tip (1, 0.5) goes to (0, 0.5) for Left, (0.5, 0) for Up and (0.5, 1) for Down.
        if (dir == Direction::Left) q = {1 - u.x, u.y};
        if (dir == Direction::Up) q = {u.y, 1 - u.x};
        if (dir == Direction::Down) q = {u.y, u.x};
        v.push_back({r.x + q.x * r.w, r.y + q.y * r.h});
    }
    return Polygon(std::move(v));
}

Sdf CheckMark(PaintRect r) {
    const float t = std::min(r.w, r.h) * 0.16f;
    auto at = [&](float u, float v) { return Vec2(r.x + u * r.w, r.y + v * r.h); };
    return Polyline({at(0.12f, 0.55f), at(0.4f, 0.82f), at(0.88f, 0.2f)}, t);
}

Sdf Lock(PaintRect r) {
    const float bodyTop = r.y + r.h * 0.45f;
    const PaintRect body{r.x + r.w * 0.1f, bodyTop, r.w * 0.8f, r.h * 0.55f};
    const float sr = r.w * 0.26f, st = r.w * 0.12f;
    // Puts the shackle's outer top on r's top edge: a width of 100 gives sr 26, st 12 and a centre
    // 32 down, and 32 - 26 - 6 = 0.
    const Vec2 sc(r.x + r.w / 2, r.y + st / 2 + sr);
    // The shackle: the upper half of a ring with straight legs down into the body.
    Sdf arc = [=](Vec2 p) {
        const float ring = std::abs(glm::length(p - sc) - sr) - st / 2;
        // The legs run 2 pixels into the body so that no seam shows at the join.
        const float legs = std::min(SegmentDistance(p, sc + Vec2(-sr, 0), Vec2(sc.x - sr, bodyTop + 2)),
                                    SegmentDistance(p, sc + Vec2(sr, 0), Vec2(sc.x + sr, bodyTop + 2))) - st / 2;
        return p.y <= sc.y ? std::min(ring, legs) : legs;
    };
    const Vec2 kc(r.x + r.w / 2, body.y + body.h * 0.42f);
    Sdf hole = Union(Circle(kc, r.w * 0.07f), Polyline({kc, kc + Vec2(0, body.h * 0.3f)}, r.w * 0.06f));
    return Union(arc, Subtract(RoundedBox(body, r.w * 0.08f), hole));
}

Sdf FlagCloth(PaintRect r) {
    std::vector<Vec2> v;
    const int n = 16;
    for (int i = 0; i <= n; ++i) {  // top edge, waving
        const float u = float(i) / n;
        // The factor u pins the cloth at the pole and lets the wave grow towards the free edge.
        v.push_back({r.x + u * r.w, r.y + std::sin(u * 2 * kPi) * r.h * 0.06f * u});
    }
    // Walks back from right to left, so the outline closes without crossing itself.
    for (int i = n; i >= 0; --i) {  // bottom edge, same wave
        const float u = float(i) / n;
        v.push_back({r.x + u * r.w, r.y + r.h + std::sin(u * 2 * kPi) * r.h * 0.06f * u});
    }
    return Polygon(std::move(v));
}

void Fill(Canvas& c, const Sdf& shape, const Brush& brush, PaintRect bounds) { c.Fill(shape, brush, bounds); }

void RoundedRect(Canvas& c, PaintRect r, float radius, const Brush& brush) {
    c.Fill(RoundedBox(r, radius), brush, r);
}

void Disc(Canvas& c, Vec2 centre, float radius, const Brush& brush) {
    c.Fill(Circle(centre, radius), brush, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
}

void RingShape(Canvas& c, Vec2 centre, float radius, float thickness, const Brush& brush) {
    // The box must reach the outer edge, half the thickness beyond the mid radius.
    const float o = radius + thickness / 2;
    c.Fill(Ring(centre, radius, thickness), brush, {centre.x - o, centre.y - o, 2 * o, 2 * o});
}

void Bar(Canvas& c, PaintRect r, float amount, Color track, Color fill, Color outline, float outlineWidth) {
    amount = std::clamp(amount, 0.f, 1.f);
    const float radius = r.h / 2;
    RoundedRect(c, r, radius, Brush::Gradient(Darker(track, 0.8f), track).Outline(outline, outlineWidth));
    if (amount <= 0) return;
    const PaintRect inner{r.x + outlineWidth, r.y + outlineWidth, r.w - 2 * outlineWidth, r.h - 2 * outlineWidth};
    const float right = inner.x + inner.w * amount;
    Sdf shape = RoundedBox(inner, inner.h / 2);
    // Cutting a full-length capsule keeps the left end's curve even for small amounts. A bar 100
    // wide with outline 2 and amount 0.25 is cut at 2 + 96 * 0.25 = 26.
    Sdf clipped = [shape, right](Vec2 p) { return std::max(shape(p), p.x - right); };
    Brush b = Brush::Gradient(fill, Darker(fill, 0.75f));
    c.Fill(clipped, b, inner);
}

void Flag(Canvas& c, PaintRect r, Color cloth, Color pole) {
    const float pw = std::max(2.f, r.w * 0.08f);
    RoundedRect(c, {r.x, r.y, pw, r.h}, pw / 2, Brush::Solid(pole));
    Disc(c, {r.x + pw / 2, r.y + pw / 2}, pw * 0.8f, Brush::Solid(Color::Hex(0xe8c860)));
    const PaintRect cr{r.x + pw, r.y + r.h * 0.08f, r.w - pw - 1, r.h * 0.5f};
    // The bounds add a tenth of the cloth's height above and below, as the wave moves the edges by
    // less than 0.06 of it; cr alone would clip the crests.
    c.Fill(FlagCloth(cr), Brush::Gradient(cloth, Darker(cloth, 0.8f)).Outline(Darker(cloth, 0.55f), 1.5f),
           {cr.x, cr.y - cr.h * 0.1f, cr.w, cr.h * 1.2f});
}

void Emoji(Canvas& c, std::string_view utf8, PaintRect dst, float alpha) {
    const int size = int(std::lround(std::max(dst.w, dst.h)));
    const TextImage img = RenderEmoji(utf8, std::max(1, size));
    if (img.empty()) return;
    // The smaller ratio fits both sides: a 40 x 40 image in a 40 x 20 dst is halved and starts 10
    // pixels in.
    const float k = std::min(dst.w / img.width, dst.h / img.height);
    const float w = img.width * k, h = img.height * k;
    c.Draw(img.rgba, img.width, img.height, {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h}, alpha);
}

}  // namespace qv::paint
