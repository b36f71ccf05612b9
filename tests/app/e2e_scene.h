#pragma once
// The picture-check scene shared by the test binary that shows it and the test that reads its
// screenshots: two buildings, a button, a radial gauge and a label over a building.
#include "platform/core/math.h"

namespace qv::e2e {

inline constexpr const char* kSceneName = "FrontendCheck";
inline constexpr int kSceneIndex = 90;

inline const Vec3 kCameraPosition{0, 20, -20};
inline const Vec3 kCameraEuler{45, 0, 0};
inline constexpr float kCameraSize = 10;
inline constexpr unsigned kBackground = 0x102040;

/// Building "4" (red team, layer 8) and "9" (blue team, layer 11): 3 x 2 x 3 boxes standing on the ground.
inline const Vec3 kBuilding4{-6, 0, 0};
inline const Vec3 kBuilding9{6, 0, 0};
inline const Vec3 kBuildingSize{3, 2, 3};

/// An additive glow (a billboard 2 units wide) and a half-transparent white box, both in the open.
inline const Vec3 kGlow{0, 0, 6};
inline constexpr float kGlowSize = 2;
inline const Vec3 kGlass{0, 0, -6};

/// A small flat overlay (a marker that must never hide) on the ground behind building 9, where the
/// building's box would hide anything else.
inline const Vec3 kOverlay{5.2f, 0.1f, 2.9f};
inline constexpr unsigned kOverlayColour = 0x20f090;

/// Five copies of one small box with one material (one instanced draw), along x at this depth.
inline constexpr int kCopies = 5;
inline constexpr float kCopiesZ = 3;
inline Vec3 CopyPosition(int i) { return {-3.f + 1.5f * static_cast<float>(i), 0, kCopiesZ}; }

/// Three poles of one mesh and material (one instanced draw), 3 high and 0.2 thick, along x in front
/// of the copies: one at rest, one at the top of a step to one side (walk phase pi/2), one to the other.
inline constexpr int kPoles = 3;
inline constexpr float kPoleHeight = 3;
inline constexpr float kPolePhases[kPoles] = {0, 1.5707964f, 4.712389f};
inline Vec3 PolePosition(int i) { return {-2.f + 2.f * static_cast<float>(i), 0, -3}; }

/// Screen-space elements, in pixels of the 1920 x 1080 reference (origin bottom left).
inline const Vec2 kButtonCentre{1700, 150};
inline const Vec2 kButtonSize{240, 120};
inline const Vec2 kGaugeCentre{220, 860};
inline constexpr float kGaugeSize = 200;
/// A 200 x 100 mask whose 400 x 100 child sticks out to the right by 200 pixels.
inline const Vec2 kMaskCentre{960, 150};
inline const Vec2 kMaskSize{200, 100};
/// A 200 x 200 picture of a two-row sprite: magenta on top, green below.
inline const Vec2 kSpriteCentre{500, 860};

}  // namespace qv::e2e
