#pragma once
// The game's music and ambient tracks, composed as note events ("Music/" + name).
#include <string>
#include <vector>

#include "content/audio/song.h"

namespace qv::audio {

/// Every music and ambient track name, sorted.
const std::vector<std::string>& MusicNames();
/// The notes of a track; false for a name that is not ours.
bool ComposeMusic(const std::string& name, Song& out);
/// Renders a track (notes, plus the synthesized bed of an ambient track), normalized. False when the
/// notes could not be rendered: the buffer then holds silence (or the bed alone) of the right length.
bool RenderTrack(const std::string& name, const std::string& soundfont, Buffer& out);

/// Ambient tracks: a synthesized bed of wind, grass or sea with creatures, over sparse notes.
const std::vector<std::string>& AmbientNames();
bool IsAmbient(const std::string& name);
bool ComposeAmbientNotes(const std::string& name, Song& out);
/// Mixes the bed into a buffer of the track's length; the bed joins seamlessly at the loop point.
void AddAmbientBed(const std::string& name, Buffer& out);

}  // namespace qv::audio
