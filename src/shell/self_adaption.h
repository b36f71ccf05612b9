#pragma once
// Fits the battle camera to the screen's shape on the first frame: the orthographic size it starts at
// and the zoom limits, by the ratio of height to width. The sizes are made for a map that fills one
// screen; a larger map (its scene gives the camera a larger size than such a map needs) scales them
// all alike, so the whole map stays in view.
//
// A scene that names its map's outline gets it framed instead: the camera moves sideways and up or down
// (its view keeps its angle) and takes the size that fits the outline into the screen between the
// HUD's top and bottom elements, at kFill of the free width or height, whichever binds first; the
// zoom limits keep the table's proportions to that size. A new screen size frames it again.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace qv {

class Camera;

/// A camera size with its zoom limits.
struct CameraSizes {
    float size, minDistance, maxDistance;
};

class SelfAdaption : public Component {
public:
    static Ref<SelfAdaption> _SelfAdaption;

    /// Screen height over width, rounded to two decimals.
    float aspectRatio = 0;
    /// The battle camera; the one on this object, else the main camera, when left unset.
    Ref<Camera> _camera;
    /// The factor on the table's sizes: the camera's size as the scene left it over kOneScreenMap (at
    /// least 1), or the framed size over the table's.
    float mapScale = 1;

    /// The half-height that frames a map of one screen, the kind the table's sizes are made for.
    static constexpr float kOneScreenMap = 14.5f;
    /// The share of the free width or height that a framed map spans.
    static constexpr float kFill = 0.94f;

    /// World points that must be in view: the ground's corners, the tops of the buildings. Empty: the
    /// table's sizes, scaled by the scene's own camera size.
    std::vector<Vec3> mapOutline;
    /// The HUD's elements along the screen's edges: those above the middle bound the free screen from
    /// above, the others from below. Hidden ones take no room.
    std::vector<Ref<RectTransform>> hud;
    /// The size the map was framed at (the zoom's starting size); 0 before the first frame.
    float framedSize = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The free screen between the HUD's elements, in pixels.
    Rect FreeScreen() const;

    /// Height over width in hundredths, rounded half to even as the engine rounds (1080 / 1920 gives 56).
    static int AspectHundredths(int width, int height);
    /// The sizes for a ratio in hundredths (56 gives 14 between 11 and 15; an unlisted ratio 16 between
    /// 13 and 17).
    static CameraSizes SizesFor(int hundredths);
    /// The table's sizes for a map that needs the half-height `framedSize` (every size times
    /// framedSize / kOneScreenMap, never below the table's own).
    static CameraSizes SizesFor(int hundredths, float framedSize);

private:
    void Fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace qv
