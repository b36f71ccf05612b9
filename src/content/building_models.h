#pragma once
// Low-poly models of the five building kinds at their five levels, and the team materials
// "Materials/" + kind + "-" + colour. Team parts of a model take the material's colour.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace qv::content {

/// The two looks of the buildings: the battle's forest look and the galleries' snow skin.
enum class BuildingSkin { Forest, Snow };

/// The model of a building kind at a level (1..5) in a skin; built once and shared.
std::shared_ptr<Mesh> BuildingMesh(const std::string& kind, int level, BuildingSkin skin = BuildingSkin::Forest);
/// The colour of a team name (the neutral side is grey).
Color TeamColor(const std::string& team);
/// Registers every "Materials/kind-colour" for the four colours and the neutral side.
void RegisterBuildingMaterials();

}  // namespace qv::content
