#pragma once
// The game's sound effects, each a short recipe for the synthesizer.
#include <string>
#include <vector>

#include "content/audio/synth.h"

namespace qv::audio {

/// Every effect by the name the game plays it under ("Sound/" + name).
const std::vector<std::string>& SoundNames();
/// Renders an effect at full level; false for a name that is not one of ours.
bool RenderSound(const std::string& name, Buffer& out);

}  // namespace qv::audio
