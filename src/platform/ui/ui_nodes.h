#pragma once
// Interface objects built in code: a child with a placed rectangle, a child that fills its parent, and a
// root with a screen-space canvas scaled from the 1920 x 1080 reference size.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace qv {

/// A child with a rectangle of `size` whose pivot sits at `pos` from the anchor point `anchor`.
GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos = Vec2(0));
/// A child that fills its parent.
GameObject* FullNode(const std::string& name, Transform* parent);
/// A root object with a screen-space canvas scaled from the reference size, drawn above lower orders.
GameObject* ScreenCanvas(const std::string& name, int sortingOrder);

}  // namespace qv
