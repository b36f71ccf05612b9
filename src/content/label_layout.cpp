#include "content/label_layout.h"

#include <algorithm>
#include <cmath>

#include "content/garrison_label.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"

namespace qv::content {
namespace {

// How far a plate may leave its foot, in parts of its own size: sideways either way, down (towards
// the open ground under the building) and up (over the building's own base).
constexpr float kSideways = 0.22f, kDown = 0.9f, kUp = 0.2f;
// The least room kept between two plates: layout units, and never under this many pixels.
constexpr float kGapUnits = 4, kGapPixels = 3;
// Each round parts the touching pairs a little; a crowd still touching after this many is made smaller.
constexpr int kRounds = 120;
constexpr float kShrink = 0.95f;

struct Rect {
    float left, bottom, right, top;
    float mid(int axis) const { return axis == 0 ? (left + right) / 2 : (bottom + top) / 2; }
};

struct Solver {
    const std::vector<LabelFoot>& labels;
    float scale, plateHeight, button, gap;
    std::vector<Vec2> shift;

    Rect Plate(size_t i) const {
        const Vec2 at = labels[i].foot + shift[i];
        const float half = labels[i].width * scale / 2;
        return {at.x - half, at.y - plateHeight * scale, at.x + half, at.y};
    }
    Rect Button(size_t i) const {
        const Rect p = Plate(i);
        return {p.right - button * scale, p.top, p.right, p.top + button * scale};
    }
    // How far label i can still move along `axis`, towards `sign`.
    float Room(size_t i, int axis, float sign) const {
        if (axis == 0) {
            const float cap = kSideways * labels[i].width * scale;
            return std::max(0.f, cap - sign * shift[i].x);
        }
        const float h = plateHeight * scale;
        return std::max(0.f, sign > 0 ? kUp * h - shift[i].y : kDown * h + shift[i].y);
    }
    // Moves labels a and b apart by `amount` along `axis` (a towards `sign`, b the other way), each
    // half if it can, the other taking what one cannot; answers the part that could not be made.
    float PushApart(size_t a, size_t b, int axis, float sign, float amount) {
        const float ra = Room(a, axis, sign), rb = Room(b, axis, -sign);
        float ma = std::min(ra, amount / 2), mb = std::min(rb, amount / 2);
        ma = std::min(ra, amount - mb);
        mb = std::min(rb, amount - ma);
        shift[a][axis] += sign * ma;
        shift[b][axis] -= sign * mb;
        return amount - ma - mb;
    }
    // Parts box `ra` of label a from box `rb` of label b when they come closer than the gap; answers
    // whether they did.
    bool Separate(size_t a, const Rect& ra, size_t b, const Rect& rb) {
        const float over[2] = {std::min(ra.right, rb.right) - std::max(ra.left, rb.left) + gap,
                               std::min(ra.top, rb.top) - std::max(ra.bottom, rb.bottom) + gap};
        if (over[0] <= 0 || over[1] <= 0) return false;
        // The lower (or left) one goes down (or left); a tie by the order of the labels.
        float sign[2];
        for (int axis = 0; axis < 2; ++axis) {
            const float d = ra.mid(axis) - rb.mid(axis);
            sign[axis] = std::abs(d) > 1e-3f ? (d > 0 ? 1.f : -1.f) : (a < b ? -1.f : 1.f);
        }
        auto room = [&](int axis) { return Room(a, axis, sign[axis]) + Room(b, axis, -sign[axis]); };
        // The shorter way apart, unless the labels have no room left that way.
        int axis = over[0] <= over[1] ? 0 : 1;
        if (room(axis) < over[axis] && room(1 - axis) >= over[1 - axis]) axis = 1 - axis;
        PushApart(a, b, axis, sign[axis], over[axis]);
        return true;
    }
    // One pass over every pair; answers whether any came too close.
    bool Round() {
        bool touched = false;
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                touched |= Separate(i, Plate(i), j, Plate(j));
                touched |= Separate(i, Button(i), j, Plate(j));
                touched |= Separate(j, Button(j), i, Plate(i));
            }
        return touched;
    }
    bool Overlap() const {
        auto cross = [](const Rect& a, const Rect& b) {
            return std::min(a.right, b.right) > std::max(a.left, b.left) &&
                   std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
        };
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                if (cross(Plate(i), Plate(j)) || cross(Button(i), Plate(j)) || cross(Button(j), Plate(i))) return true;
        return false;
    }
};

}  // namespace

LabelPlaces PlaceLabels(const std::vector<LabelFoot>& labels, float scale, float smallest, float plateHeight,
                        float button) {
    smallest = std::min(smallest, scale);
    for (;;) {
        Solver s{labels, scale, plateHeight, button, std::max(kGapPixels, kGapUnits * scale),
                 std::vector<Vec2>(labels.size(), Vec2(0))};
        for (int round = 0; round < kRounds && s.Round(); ++round) {
        }
        if (!s.Overlap() || scale <= smallest) return {scale, std::move(s.shift)};
        scale = std::max(smallest, scale * kShrink);
    }
}

void LabelLayout::LateUpdate() {
    // Only the size on screen is worked out here: with nothing drawn there is nothing to place.
    if (!Engine::Get().drawing()) return;
    const Camera* cam = Camera::main();
    const int width = Screen::width(), height = Screen::height();
    if (!cam || !cam->orthographic || cam->orthographicSize <= 0 || height <= 0) return;

    std::vector<GarrisonLabel*> labels;
    for (Transform* child : transform()->children())
        if (Transform* canvas = child->Find("Canvas"))
            if (auto* label = canvas->gameObject()->GetComponent<GarrisonLabel>()) labels.push_back(label);

    const float perWorldUnit = static_cast<float>(height) / (2 * cam->orthographicSize);
    const Quat rotation = cam->transform()->rotation();
    // The feet keep their places relative to one another while the view only pans.
    if (width != screenWidth_ || height != screenHeight_ || labels.size() != count_ ||
        cam->orthographicSize != orthographicSize_ || rotation != rotation_) {
        screenWidth_ = width, screenHeight_ = height, count_ = labels.size();
        orthographicSize_ = cam->orthographicSize, rotation_ = rotation;
        std::vector<LabelFoot> feet;
        for (GarrisonLabel* l : labels) {
            const Vec3 p = cam->WorldToScreenPoint(l->transform()->position());
            feet.push_back({Vec2(p.x, p.y), GarrisonLabel::kPlateWidth});
        }
        const float scale = GarrisonLabel::PixelsPerUnit(height, perWorldUnit);
        places_ = PlaceLabels(feet, scale, GarrisonLabel::CrowdedScale(height), GarrisonLabel::kPlateHeight,
                              GarrisonLabel::kButton);
    }
    const float k = places_.scale / perWorldUnit;
    for (size_t i = 0; i < labels.size(); ++i) {
        Transform* t = labels[i]->transform();
        if (t->localScale().x != k) t->localScale(Vec3(k));
        labels[i]->Shift(places_.shift[i] / places_.scale);
    }
}

}  // namespace qv::content
