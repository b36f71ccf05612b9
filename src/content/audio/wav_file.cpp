/*
 * Serialises interleaved 16-bit samples into RIFF/WAVE files and reads them back. Writing
 * assembles the header in memory, streams it and the samples into a temporary file, then renames
 * that onto the destination. Both readers share one chunk walker, which fills the info and reports
 * where the samples lie: one reader only compares that with the file's length, the other seeks
 * there and decodes.
 */
#include "content/audio/wav_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace qv::audio {
namespace {

void Put32(std::vector<char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::vector<char>& b, uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}
// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 would
// overflow a signed int. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Finds the fmt and data chunks; returns the data's offset and size.
bool Parse(std::ifstream& f, WavInfo& info, uint32_t& dataOffset, uint32_t& dataSize) {
    unsigned char h[12];
    if (!f.read(reinterpret_cast<char*>(h), 12) || std::memcmp(h, "RIFF", 4) || std::memcmp(h + 8, "WAVE", 4))
        return false;
    bool fmt = false;
    uint32_t pos = 12;
    for (;;) {
        unsigned char c[8];
        if (!f.read(reinterpret_cast<char*>(c), 8)) return false;
        const uint32_t size = Get32(c + 4);
        pos += 8;
        if (!std::memcmp(c, "fmt ", 4)) {
            unsigned char fm[16];
            if (size < 16 || !f.read(reinterpret_cast<char*>(fm), 16)) return false;
            if (Get16(fm) != 1 || Get16(fm + 14) != 16) return false;  // PCM, 16-bit
            info.channels = Get16(fm + 2);
            info.sampleRate = int(Get32(fm + 4));
            fmt = info.channels > 0 && info.sampleRate > 0;
            // pos still marks the start of the chunk's body here, so this skips any format bytes
            // beyond the 16 already read. Odd-sized chunks carry one pad byte: a size of 5 takes
            // up 6.
            f.seekg(pos + size + (size & 1));
        } else if (!std::memcmp(c, "data", 4)) {
            // The frame count below divides by the channel count, so a usable fmt chunk has to
            // come first.
            if (!fmt) return false;
            dataOffset = pos;
            dataSize = size;
            info.frames = size / (2u * uint32_t(info.channels));
            return true;
        } else {
            f.seekg(pos + size + (size & 1));
        }
        pos += size + (size & 1);
    }
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels) {
    std::vector<char> b;
    const uint32_t bytes = uint32_t(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the samples.
    // Four samples are 8 bytes, so 44 is stored for a 52-byte file.
    Put32(b, 36 + bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, uint16_t(channels));
    Put32(b, uint32_t(sampleRate));
    Put32(b, uint32_t(sampleRate * channels * 2));
    Put16(b, uint16_t(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, bytes);
    // The temporary name sits beside the target, and the thread hash and random number keep
    // concurrent writers of one path apart.
    const std::string tmp =
        path + ".tmp" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()) % 100000) +
        std::to_string(std::random_device()() % 100000);
    {
        // The enclosing block closes the stream, flushing its buffer, before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(b.data(), std::streamsize(b.size()));
        for (int16_t s : samples) {  // little-endian on disk whatever the host
            const char le[2] = {char(uint16_t(s) & 0xff), char(uint16_t(s) >> 8)};
            f.write(le, 2);
        }
        if (!f) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

bool ReadWavInfo(const std::string& path, WavInfo& info) {
    std::ifstream f(path, std::ios::binary);
    uint32_t off = 0, size = 0;
    if (!f || !Parse(f, info, off, size)) return false;
    f.seekg(0, std::ios::end);
    // Summed in 64 bits, since offset plus size could wrap in 32.
    return uint64_t(f.tellg()) >= uint64_t(off) + size;  // a cut-off file is not a clip
}

bool ReadWav(const std::string& path, WavInfo& info, std::vector<int16_t>& samples) {
    std::ifstream f(path, std::ios::binary);
    uint32_t off = 0, size = 0;
    if (!f || !Parse(f, info, off, size)) return false;
    std::vector<unsigned char> raw(size);
    f.seekg(off);
    // On a short read samples is left untouched, though info has already been filled.
    if (!f.read(reinterpret_cast<char*>(raw.data()), std::streamsize(size))) return false;
    samples.resize(size / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(Get16(&raw[i * 2]));
    return true;
}

}  // namespace qv::audio
