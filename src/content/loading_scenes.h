#pragma once
// Scene 0 (the loading screen before the hub) and scene 2 (the transition screen before a level).
namespace qv::content {

void BuildLoadingScene();
void BuildTransitionScene();

}  // namespace qv::content
