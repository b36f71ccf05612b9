#pragma once
// What tells the sides apart besides their colour: an emblem per side (red a circle, yellow a square,
// green a triangle, blue a diamond, nobody a bar), painted on the garrison plates and sewn on the
// banners, so that a player who cannot tell red, yellow and green apart still reads the map.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/render/mesh.h"

namespace qv::content {

/// The emblem's outline in units of its half-size (-1..1, y up), as a closed polygon.
std::vector<Vec2> EmblemOutline(const std::string& team);
/// The emblem in white with a dark rim, on a clear square.
std::shared_ptr<Sprite> EmblemSprite(const std::string& team);
/// The garrison plate: a deep shade of the side's colour (light text on it reads at 4.5 : 1 or better)
/// in a rim of the colour itself; nine-sliced.
std::shared_ptr<Sprite> PlateSprite(const std::string& team);
/// The plate's shade at its middle.
Color PlateColor(const std::string& team);
/// A banner on a pole in the side's colour with the emblem on both faces; the pole stands at the
/// origin, the cloth flies towards +x.
std::shared_ptr<Mesh> BannerMesh(const std::string& team);

}  // namespace qv::content
