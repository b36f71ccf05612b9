#pragma once
// A building's garrison label: its figures in bold, light, outlined type on a plate in the owner's
// colours with the owner's emblem, at the building's foot. It is sized with the map (kWorld world
// units per unit of its layout), so it follows the zoom and stays in proportion to the buildings, but
// never below the size that still reads on the screen in hand nor above a comfortable one: on a
// 1080-pixel screen its figures stand at least 28 pixels tall, on a 768-pixel one at least 17
// (LabelLayout sizes and places the labels together). The plate has one width, room for two digits
// on each side of the slash; longer figures are set smaller to fit. When the building changes hands
// the plate, the emblem and the banner follow the new owner.
#include <string>

#include "platform/core/component.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace qv::content {

class GarrisonLabel : public Component {
public:
    /// The label's layout, in canvas units (screen pixels at the scale 1).
    static constexpr float kFontSize = 44, kPlateHeight = 58, kEmblem = 40, kOutline = 3;
    /// Room at the plate's left for the emblem, and at its right end.
    static constexpr float kLead = 54, kTail = 10;
    /// The figures' advance at kFontSize in the bold face: digits are tabular, the slash is narrower.
    static constexpr float kDigit = 25.5f, kSlash = 17;
    /// The figures' room and the plate's width: "00/00" at kFontSize.
    static constexpr float kFiguresRoom = 4 * kDigit + kSlash;
    static constexpr float kPlateWidth = kLead + kFiguresRoom + 2 * kOutline + kTail;
    /// The upgrade button, resting on the plate's top at its right end.
    static constexpr float kButton = 44;
    /// World units per canvas unit, before the limits.
    static constexpr float kWorld = 0.026f;

    Ref<RectTransform> plate;
    Ref<Image> plateImage, emblem;
    Ref<Text> figures;
    Ref<RectTransform> strip, upgrade;
    Ref<MeshRenderer> banner;

    void Start() override;
    void LateUpdate() override;

    /// Screen pixels per canvas unit on a screen `screenHeight` pixels tall where one world unit spans
    /// `pixelsPerWorldUnit`.
    static float PixelsPerUnit(int screenHeight, float pixelsPerWorldUnit);
    /// The limits of that scale on such a screen, and the least a crowd of labels is made.
    static float SmallestScale(int screenHeight);
    static float LargestScale(int screenHeight);
    static float CrowdedScale(int screenHeight);
    /// The figures' font size for `text`: kFontSize, or less where it would not fit the plate.
    static int FontSizeFor(const std::string& text);

    /// Moves the plate (and its upgrade button) `by` layout units from the building's foot.
    void Shift(Vec2 by);

private:
    void Dress(int layer);

    int dressedLayer_ = -1;
    size_t fittedLength_ = 0;
    Vec2 shift_{0};
};

}  // namespace qv::content
