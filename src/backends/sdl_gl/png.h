#pragma once
// A small PNG writer and reader for screenshots (8-bit RGB or RGBA, not interlaced), on zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct PixelImage {
    int width = 0, height = 0;
    int channels = 3;  // 3 RGB or 4 RGBA
    /// Rows from the top down.
    std::vector<uint8_t> pixels;
};

/// False (with one log line) if the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);
/// Reads an 8-bit RGB or RGBA PNG; false on anything else or a damaged file.
bool ReadPng(const std::string& path, PixelImage& image);

}  // namespace qv
