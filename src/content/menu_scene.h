#pragma once
// Scene 1, "Main": the hub.
namespace qv::content {

void BuildMenuScene();

}  // namespace qv::content
