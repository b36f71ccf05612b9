#include "content/garrison_label.h"

#include <algorithm>

#include "battle/teams.h"
#include "content/team_look.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"

namespace qv::content {
namespace {

// The figures' advance at kFontSize in the bold face: digits are tabular, the slash is narrower.
constexpr float kDigit = 25.5f, kSlash = 17;

}  // namespace

float GarrisonLabel::SmallestScale(int screenHeight) {
    // Figures of 30 pixels on 1080 lines and more, of 18 on 768 lines and fewer.
    const float t = std::clamp((static_cast<float>(screenHeight) - 768.f) / (1080.f - 768.f), 0.f, 1.f);
    return 0.6f + (1.f - 0.6f) * t;
}

float GarrisonLabel::LargestScale(int screenHeight) { return 1.3f * static_cast<float>(screenHeight) / 1080.f; }

float GarrisonLabel::PixelsPerUnit(int screenHeight, float pixelsPerWorldUnit) {
    const float lo = SmallestScale(screenHeight);
    return std::clamp(pixelsPerWorldUnit * kWorld, lo, std::max(lo, LargestScale(screenHeight)));
}

float GarrisonLabel::PlateWidth(const std::string& text) {
    float w = 0;
    for (char c : text) w += c == '/' ? kSlash : kDigit;
    return kLead + w + 2 * kOutline + kTail;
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

void GarrisonLabel::LayOut(const std::string& text) {
    laidOutLength_ = text.size();
    const float w = PlateWidth(text);
    if (RectTransform* p = plate.get()) p->sizeDelta(Vec2(w, kPlateHeight));
    if (RectTransform* s = strip.get()) s->sizeDelta(Vec2(w - kLead - kTail, 7));
    if (RectTransform* u = upgrade.get()) u->anchoredPosition(Vec2(w / 2 + 34, -kPlateHeight / 2));
}

void GarrisonLabel::LateUpdate() {
    Transform* building = transform()->parent();
    if (building && building->gameObject()->layer != dressedLayer_) Dress(building->gameObject()->layer);
    if (Text* f = figures.get(); f && f->text.size() != laidOutLength_) LayOut(f->text);

    // Only the size on screen is left: with nothing drawn there is nothing to size.
    if (!Engine::Get().drawing()) return;
    const Camera* cam = Camera::main();
    if (!cam || !cam->orthographic || cam->orthographicSize <= 0 || Screen::height() <= 0) return;
    const float perWorldUnit = static_cast<float>(Screen::height()) / (2 * cam->orthographicSize);
    const float k = PixelsPerUnit(Screen::height(), perWorldUnit) / perWorldUnit;
    if (transform()->localScale().x != k) transform()->localScale(Vec3(k));
}

}  // namespace qv::content
