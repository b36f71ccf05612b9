#pragma once
// Level scenes: the battlefield of a level file, with its managers, buildings, routes, ground,
// navigation mesh, camera and light.
#include <string>

#include "content/level_file.h"

namespace qv::content {

/// Layer names, materials, strips, troop templates and effects of battles (idempotent).
void RegisterBattleContent();
/// The objects that live across scenes (the player record, the audio player); copies destroy
/// themselves as they wake.
void AddSurvivors();
/// Builds the active scene from a level; null builds a refused level: the ground and the HUD, no battle.
void BuildLevelScene(const LevelData* level);
/// Builds level n from its file; a missing or bad file is logged and the level is refused.
void BuildLevelSceneFromFile(int n);
/// Reads and checks a level file, walkable paths included.
std::optional<LevelData> LoadCheckedLevel(const std::string& path, std::string& error);

}  // namespace qv::content
