/*
 * Derives a label's scale from screen height and map zoom, fits the font to the plate, and dresses
 * the label in its owner's look. LateUpdate compares the building's layer and the length of the
 * figures with the values last handled, so sprites, mesh and font size are redone when one of
 * those changes.
 */
#include "content/garrison_label.h"

#include <algorithm>

#include "battle/teams.h"
#include "content/team_look.h"

namespace qv::content {

float GarrisonLabel::SmallestScale(int screenHeight) {
    // Figures of 30 pixels on 1080 lines and more, of 18 on 768 lines and fewer.
    const float t = std::clamp((static_cast<float>(screenHeight) - 768.f) / (1080.f - 768.f), 0.f, 1.f);
    // Halfway, at 924 lines, t is 0.5 and the scale 0.8.
    return 0.6f + (1.f - 0.6f) * t;
}

float GarrisonLabel::LargestScale(int screenHeight) { return 1.3f * static_cast<float>(screenHeight) / 1080.f; }

float GarrisonLabel::PixelsPerUnit(int screenHeight, float pixelsPerWorldUnit) {
    const float lo = SmallestScale(screenHeight);
    // The upper bound is raised to lo because std::clamp needs ordered bounds: at 480 lines the
    // largest scale is about 0.58, under the smallest, 0.6.
    return std::clamp(pixelsPerWorldUnit * kWorld, lo, std::max(lo, LargestScale(screenHeight)));
}

float GarrisonLabel::CrowdedScale(int screenHeight) { return 0.92f * SmallestScale(screenHeight); }

int GarrisonLabel::FontSizeFor(const std::string& text) {
    float w = 0;
    for (char c : text) w += c == '/' ? kSlash : kDigit;
    // "100/100" is 170 wide against 119 of room, so 44 becomes 30. The floor of 1 keeps empty text
    // from dividing by zero.
    return static_cast<int>(kFontSize * std::min(1.f, kFiguresRoom / std::max(w, 1.f)));
}

void GarrisonLabel::Shift(Vec2 by) {
    if (by == shift_) return;
    shift_ = by;
    if (RectTransform* p = plate.get()) p->transform()->localPosition(Vec3(by.x, by.y - kPlateHeight / 2, 0));
    if (RectTransform* u = upgrade.get())
        u->transform()->localPosition(Vec3(by.x + (kPlateWidth - kButton) / 2, by.y + kButton / 2, 0));
}

void GarrisonLabel::Start() {
    if (Transform* building = transform()->parent()) Dress(building->gameObject()->layer);
}

void GarrisonLabel::Dress(int layer) {
    dressedLayer_ = layer;
    const std::string& team = TeamName(layer);
    if (Image* p = plateImage.get()) p->sprite = PlateSprite(team);
    if (Image* e = emblem.get()) e->sprite = EmblemSprite(team);
    if (MeshRenderer* b = banner.get()) b->mesh = BannerMesh(team);
}

void GarrisonLabel::LateUpdate() {
    Transform* building = transform()->parent();
    if (building && building->gameObject()->layer != dressedLayer_) Dress(building->gameObject()->layer);
    if (Text* f = figures.get(); f && f->text.size() != fittedLength_) {
        fittedLength_ = f->text.size();
        f->fontSize = FontSizeFor(f->text);
    }
}

}  // namespace qv::content
