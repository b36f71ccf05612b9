#pragma once
// Fits the battle camera to the screen's shape on the first frame: the orthographic size it starts at
// and the zoom limits, by the ratio of height to width. The sizes are made for a map that fills one
// screen; a larger map (its scene gives the camera a larger size than such a map needs) scales them
// all alike, so the whole map stays in view.
#include "platform/core/component.h"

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
    /// The camera's size as the scene left it over kOneScreenMap, at least 1; the table's sizes are
    /// multiplied by it.
    float mapScale = 1;

    /// The half-height that frames a map of one screen, the kind the table's sizes are made for.
    static constexpr float kOneScreenMap = 14.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Height over width in hundredths, rounded half to even as the engine rounds (1080 / 1920 gives 56).
    static int AspectHundredths(int width, int height);
    /// The sizes for a ratio in hundredths (56 gives 14 between 11 and 15; an unlisted ratio 16 between
    /// 13 and 17).
    static CameraSizes SizesFor(int hundredths);
    /// The table's sizes for a map that needs the half-height `framedSize` (every size times
    /// framedSize / kOneScreenMap, never below the table's own).
    static CameraSizes SizesFor(int hundredths, float framedSize);
};

}  // namespace qv
