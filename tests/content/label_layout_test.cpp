// Garrison labels set apart on the screen: plates that would touch are parted by small slides from
// their feet, a crowd that sliding cannot part is made smaller (never under the least size), and the
// places follow the feet's places relative to one another only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/label_layout.h"

namespace qv::content {
namespace {

constexpr float kWidth = 190, kHeight = 58, kButton = 44;

struct Box {
    float left, bottom, right, top;
    bool Crosses(const Box& o) const {
        return std::min(right, o.right) > std::max(left, o.left) && std::min(top, o.top) > std::max(bottom, o.bottom);
    }
};
Box Plate(const LabelFoot& f, Vec2 shift, float scale) {
    const Vec2 at = f.foot + shift;
    return {at.x - f.width * scale / 2, at.y - kHeight * scale, at.x + f.width * scale / 2, at.y};
}
Box Button(const LabelFoot& f, Vec2 shift, float scale) {
    const Box p = Plate(f, shift, scale);
    return {p.right - kButton * scale, p.top, p.right, p.top + kButton * scale};
}

std::vector<LabelFoot> Feet(std::initializer_list<Vec2> at) {
    std::vector<LabelFoot> out;
    for (Vec2 p : at) out.push_back({p, kWidth});
    return out;
}

// No plate touches another, nor any label's button a plate not its own; every plate stays by its foot.
void ExpectApart(const std::vector<LabelFoot>& feet, const LabelPlaces& p) {
    ASSERT_EQ(p.shift.size(), feet.size());
    for (size_t i = 0; i < feet.size(); ++i) {
        EXPECT_LE(std::abs(p.shift[i].x), 0.25f * kWidth * p.scale) << "label " << i << " sideways";
        EXPECT_LE(p.shift[i].y, 0.25f * kHeight * p.scale) << "label " << i << " up";
        EXPECT_GE(p.shift[i].y, -kHeight * p.scale) << "label " << i << " down";
        for (size_t j = 0; j < feet.size(); ++j) {
            if (i == j) continue;
            const Box other = Plate(feet[j], p.shift[j], p.scale);
            if (i < j) {
                EXPECT_FALSE(Plate(feet[i], p.shift[i], p.scale).Crosses(other)) << "plates " << i << ", " << j;
            }
            EXPECT_FALSE(Button(feet[i], p.shift[i], p.scale).Crosses(other)) << "button " << i << " on plate " << j;
        }
    }
}

TEST(LabelLayout, PlatesThatWouldTouchArePartedBySmallSlidesAtTheirSize) {
    const struct {
        const char* what;
        std::vector<LabelFoot> feet;
    } cases[] = {
        {"side by side, overlapping", Feet({{0, 0}, {160, 5}})},
        {"one just under the other", Feet({{0, 0}, {20, -30}})},
        {"the same foot", Feet({{300, 300}, {300, 300}})},
        {"a row of five, each a little short of room", Feet({{0, 0}, {176, 3}, {352, -4}, {528, 2}, {704, 0}})},
        {"a neighbour up and to the right, under the button", Feet({{0, 0}, {200, 70}})},
        {"two rows close together", Feet({{0, 0}, {175, 0}, {350, 0}, {0, -60}, {175, -62}, {350, -58}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LabelPlaces p = PlaceLabels(c.feet, 1, 0.9f, kHeight, kButton);
        EXPECT_EQ(p.scale, 1) << "parted without shrinking";
        ExpectApart(c.feet, p);
    }
}

TEST(LabelLayout, LabelsWithRoomKeepTheirFeetAndTheirSize) {
    const auto feet = Feet({{0, 0}, {250, 0}, {0, 150}, {250, 150}});
    const LabelPlaces p = PlaceLabels(feet, 0.8f, 0.7f, kHeight, kButton);
    EXPECT_EQ(p.scale, 0.8f);
    for (Vec2 s : p.shift) EXPECT_EQ(s, Vec2(0));
}

TEST(LabelLayout, ACrowdThatSlidesCannotPartIsMadeSmallerButNeverUnderTheLeast) {
    // Six in a row, 100 pixels apart for plates 190 wide: however they slide, some would touch.
    std::vector<LabelFoot> row;
    for (int i = 0; i < 6; ++i) row.push_back({Vec2(100.f * i, 0), kWidth});
    const LabelPlaces smaller = PlaceLabels(row, 1, 0.5f, kHeight, kButton);
    EXPECT_LT(smaller.scale, 1);
    EXPECT_GE(smaller.scale, 0.5f);
    ExpectApart(row, smaller);

    // Nine on one foot cannot be parted at all: the least size, and an answer all the same.
    const std::vector<LabelFoot> pile(9, LabelFoot{Vec2(50, 50), kWidth});
    EXPECT_EQ(PlaceLabels(pile, 1, 0.6f, kHeight, kButton).scale, 0.6f);
}

TEST(LabelLayout, PlacesFollowTheFeetRelativeToOneAnotherSoAPanMovesNothing) {
    const auto feet = Feet({{0, 0}, {160, 5}, {320, -8}, {10, -40}, {170, -45}});
    auto panned = feet;
    for (LabelFoot& f : panned) f.foot += Vec2(1234.5f, -321.25f);
    const LabelPlaces a = PlaceLabels(feet, 1, 0.9f, kHeight, kButton), b = PlaceLabels(panned, 1, 0.9f, kHeight, kButton);
    ASSERT_EQ(a.scale, b.scale);
    for (size_t i = 0; i < feet.size(); ++i) {
        EXPECT_NEAR(a.shift[i].x, b.shift[i].x, 0.01f) << i;
        EXPECT_NEAR(a.shift[i].y, b.shift[i].y, 0.01f) << i;
    }
}

}  // namespace
}  // namespace qv::content
