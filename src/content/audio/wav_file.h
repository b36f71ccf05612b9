#pragma once
// 16-bit PCM WAV files: the form rendered music keeps in the cache folder.
#include <cstdint>
#include <string>
#include <vector>

namespace qv::audio {

struct WavInfo {
    int sampleRate = 0, channels = 0;
    size_t frames = 0;
};

/// Writes through a temporary file and a rename, so a run cut short never leaves half a file.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels);
/// Reads the header; false for a missing or malformed file (or not 16-bit PCM).
bool ReadWavInfo(const std::string& path, WavInfo& info);
/// Reads the samples, interleaved.
bool ReadWav(const std::string& path, WavInfo& info, std::vector<int16_t>& samples);

}  // namespace qv::audio
