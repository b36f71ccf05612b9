#pragma once
// A small toolkit of shapes for the interface's sprites: each is a signed distance function, and
// the painters below fill them with a brush. Coordinates are pixels, y down.
#include <string_view>
#include <vector>

#include "platform/paint/canvas.h"

namespace qv::paint {

enum class Direction { Right, Left, Up, Down };

Sdf RoundedBox(PaintRect r, float radius);
Sdf Circle(Vec2 centre, float radius);
/// A ring of the given mid radius and thickness.
Sdf Ring(Vec2 centre, float radius, float thickness);
/// A closed polygon (either winding).
Sdf Polygon(std::vector<Vec2> points);
/// A thick line through the points with round ends and joints.
Sdf Polyline(std::vector<Vec2> points, float thickness);
Sdf Union(Sdf a, Sdf b);
/// a without b.
Sdf Subtract(Sdf a, Sdf b);
/// Grows (positive) or shrinks a shape.
Sdf Offset(Sdf a, float by);

/// A star with `points` tips, inner radius as a fraction of the outer one.
Sdf Star(Vec2 centre, float radius, int points = 5, float inner = 0.45f);
/// An arrow filling r: a shaft and a head pointing in `dir`.
Sdf Arrow(PaintRect r, Direction dir);
/// A tick filling r.
Sdf CheckMark(PaintRect r);
/// A padlock filling r: body, shackle and keyhole.
Sdf Lock(PaintRect r);
/// A pennant's cloth with a waving free edge, filling r (the pole is painted by Flag()).
Sdf FlagCloth(PaintRect r);

/// Fills a shape over its bounds.
void Fill(Canvas& c, const Sdf& shape, const Brush& brush, PaintRect bounds);
void RoundedRect(Canvas& c, PaintRect r, float radius, const Brush& brush);
void Disc(Canvas& c, Vec2 centre, float radius, const Brush& brush);
void RingShape(Canvas& c, Vec2 centre, float radius, float thickness, const Brush& brush);
/// A progress bar: rounded track, a fill of `amount` (0..1) from the left and an outline.
void Bar(Canvas& c, PaintRect r, float amount, Color track, Color fill, Color outline, float outlineWidth = 2);
/// A flag on a pole: pole on the left edge of r, cloth in the team colour with a darker border.
void Flag(Canvas& c, PaintRect r, Color cloth, Color pole = Color::Hex(0x6b4a2b));
/// An emoji icon (one glyph) composed into dst, keeping its aspect, centred.
void Emoji(Canvas& c, std::string_view utf8, PaintRect dst, float alpha = 1);

}  // namespace qv::paint
