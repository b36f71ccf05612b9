/*
 * Turns a team's name into its emblem, plate and banner. EmblemOutline is the one source of the
 * shapes: the sprite fills it as a polygon and the banner cuts it into triangles. Sprites and
 * meshes are kept per team name in function-local maps, so repeated calls return the same shared
 * object and a change to it shows wherever it is used. A name other than the four teams gets the
 * neutral look.
 */
#include "content/team_look.h"

#include <cmath>
#include <map>

#include "content/building_models.h"
#include "platform/paint/shapes.h"
#include "platform/paint/sprite_maker.h"
#include "platform/render/mesh_builder.h"

namespace qv::content {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kEmblemPixels = 64;
const Color kRimDark = Color::Hex(0x15120e);

// Top and bottom of the plate's gradient.
std::pair<Color, Color> PlateShades(const std::string& team) {
    if (team == "red") return {Color::Hex(0xa82626), Color::Hex(0x821a1a)};
    if (team == "yellow") return {Color::Hex(0x8c6a00), Color::Hex(0x6e5300)};
    if (team == "green") return {Color::Hex(0x237d30), Color::Hex(0x195c22)};
    if (team == "blue") return {Color::Hex(0x2f5fc4), Color::Hex(0x21459a)};
    return {Color::Hex(0x5c5850), Color::Hex(0x45423c)};
}

// Builds on the first request for a team and returns the stored sprite afterwards. The key is the
// team name alone, so each kind of sprite needs a map of its own. A null from make is not
// remembered as a result: the next call tries again.
template <class Make>
std::shared_ptr<Sprite> Cached(std::map<std::string, std::shared_ptr<Sprite>>& cache, const std::string& team, Make make) {
    auto& s = cache[team];
    if (!s) s = make();
    return s;
}

}  // namespace

// The shapes are convex, run counter-clockwise with y up, and hold the origin inside. BannerMesh
// relies on this when it fans triangles out from the centre, so a new shape has to keep to it.
std::vector<Vec2> EmblemOutline(const std::string& team) {
    std::vector<Vec2> p;
    if (team == "red") {
        // Twenty points, 18 degrees apart, on a radius of 0.9: i = 0 gives (0.9, 0) and i = 5
        // gives (0, 0.9).
        for (int i = 0; i < 20; ++i) p.push_back(Vec2(std::cos(i * 2 * kPi / 20), std::sin(i * 2 * kPi / 20)) * 0.9f);
    } else if (team == "yellow") {
        p = {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    } else if (team == "green") {
        p = {{-1, -0.8f}, {1, -0.8f}, {0, 0.95f}};
    } else if (team == "blue") {
        p = {{0, -1}, {0.85f, 0}, {0, 1}, {-0.85f, 0}};
    } else {
        p = {{-0.9f, -0.36f}, {0.9f, -0.36f}, {0.9f, 0.36f}, {-0.9f, 0.36f}};
    }
    return p;
}

std::shared_ptr<Sprite> EmblemSprite(const std::string& team) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return Cached(cache, team, [&team] {
        std::vector<Vec2> outline = EmblemOutline(team);
        // The half-size is 32 - 4 = 28 pixels, which leaves a margin for the dark outline. Canvas
        // y runs downwards, so v.y is subtracted: the outline point (0, 1) lands at pixel (32, 4).
        return paint::MakeSprite("emblem-" + team, kEmblemPixels, kEmblemPixels, [outline](paint::Canvas& c) {
            const float half = c.width() / 2.f - 4;
            std::vector<Vec2> px;
            for (Vec2 v : outline) px.push_back(Vec2(c.width() / 2.f + v.x * half, c.height() / 2.f - v.y * half));
            paint::Fill(c, paint::Polygon(px), paint::Brush::Solid(Color::Hex(0xfffaf0)).Outline(kRimDark, 4),
                        {0, 0, float(c.width()), float(c.height())});
        });
    });
}

std::shared_ptr<Sprite> PlateSprite(const std::string& team) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return Cached(cache, team, [&team] {
        // Named copies, not a structured binding: a lambda may not capture those on every compiler.
        const auto shades = PlateShades(team);
        const Color top = shades.first, bottom = shades.second;
        const Color rim = TeamColor(team);
        constexpr int w = 96, h = 64;
        constexpr float r = 16;
        // The last argument sets a nine-slice border of 18 pixels, wider than the corner radius of
        // 16, so the rounded corners keep their shape when the plate is stretched.
        return paint::MakeSprite(
            "plate-" + team, w, h,
            [top, bottom, rim](paint::Canvas& c) {
                // Three rectangles painted from the outside in: a dark edge 2 pixels wide, a rim
                // of 4 and the gradient. The radii shrink with the insets (16, 14, 10), which
                // keeps the corners concentric.
                paint::RoundedRect(c, {0, 0, w, h}, r, paint::Brush::Solid(kRimDark));
                paint::RoundedRect(c, {2, 2, w - 4, h - 4}, r - 2, paint::Brush::Solid(rim));
                paint::RoundedRect(c, {6, 6, w - 12, h - 12}, r - 6, paint::Brush::Gradient(top, bottom));
            },
            Vec4(r + 2));
    });
}

// The mean of the two gradient ends: for red, (168 + 130) / 2 = 149 of 255 in the red channel.
Color PlateColor(const std::string& team) {
    const auto [top, bottom] = PlateShades(team);
    return Color((top.r + bottom.r) / 2, (top.g + bottom.g) / 2, (top.b + bottom.b) / 2, 1);
}

std::shared_ptr<Mesh> BannerMesh(const std::string& team) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    // A reference into the map, filled at the end; std::map keeps it valid meanwhile.
    auto& slot = cache[team];
    if (slot) return slot;
    constexpr float pole = 3.4f, clothW = 1.0f, clothH = 0.66f, depth = 0.04f;
    // The cloth spans x 0.05 to 1.05, starting just outside the pole's radius of 0.045, and y 2.68
    // to 3.34, a little under the pole's top at 3.4.
    const Vec3 mid(0.05f + clothW / 2, pole - clothH / 2 - 0.06f, 0);
    MeshBuilder b;
    b.Tint(0).Cylinder(Vec3(0), 0.045f, pole, 6, Color::Hex(0x5e3b1c));
    b.Tint(0).Sphere(Vec3(0, pole, 0), 0.08f, 5, Color::Hex(0xd9b44a));
    b.Tint(0).Box(mid, Vec3(clothW, clothH, depth), TeamColor(team));
    // The emblem, a little proud of the cloth on either face, in the plates' white.
    const std::vector<Vec2> outline = EmblemOutline(team);
    // Outline units become about 0.24 world units, so the tallest emblem, 2 units high, takes up
    // 0.48 of the cloth's 0.66.
    const float k = clothH * 0.36f;
    const Color white = Color::Hex(0xfffaf0);
    // The emblem lies 0.006 outside the cloth's surface, at z of about 0.026 against 0.02; in the
    // same plane the two would flicker.
    for (float face : {-1.f, 1.f}) {
        const Vec3 c = mid + Vec3(0, 0, face * (depth / 2 + 0.006f));
        for (size_t i = 0; i < outline.size(); ++i) {
            // The modulo joins the last point back to the first and closes the fan.
            const Vec2 a = outline[i] * k, n = outline[(i + 1) % outline.size()] * k;
            const Vec3 pa = c + Vec3(a, 0), pn = c + Vec3(n, 0);
            // The front face looks towards -z (the camera), the back one towards +z.
            if (face < 0) b.Tint(0).Triangle(c, pn, pa, white);
            else b.Tint(0).Triangle(c, pa, pn, white);
        }
    }
    slot = b.Build("banner-" + team);
    return slot;
}

}  // namespace qv::content
