#pragma once
// A small field of our own for the level scene's tests: the shipped levels change with the level designs.
#include "content/level_file.h"

namespace qv::content {

inline LevelData SmallField() {
    LevelData field;
    field.number = 7;
    field.ground = Vec2(30, 16);
    field.buildings = {{1, "castle", "red", 1, 10, Vec2(-10, 0)},
                       {2, "barracks", "neutral", 1, 2, Vec2(-3, 4)},
                       {4, "pagoda", "neutral", 2, 5, Vec2(2, -4)},
                       {6, "blacksmith", "green", 1, 8, Vec2(10, 0)}};
    field.obstacles = {{"rock", Vec2(4, 3), Vec2(2, 2), 1}};
    return field;
}

}  // namespace qv::content
