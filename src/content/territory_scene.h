#pragma once
// The territory scene: the player's home territory with a model per building kind and their upgrade
// pages.
namespace qv::content {

void BuildTerritoryScene();

}  // namespace qv::content
