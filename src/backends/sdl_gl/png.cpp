/*
 * Turns a PixelImage into an 8-bit RGB or RGBA PNG and back, with zlib doing the compression.
 * WritePng filters the rows, deflates them as one stream and wraps the result in three chunks;
 * ReadPng walks the chunks, gathers the compressed data, inflates it and undoes the row filters.
 * The reader handles all five row filters although the writer uses one, so it can load files from
 * other tools.
 */
#include "backends/sdl_gl/png.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/quote.h"

namespace qv {

namespace {
constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Most significant byte first, the order PNG uses for its numbers: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
uint32_t Get32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The length counts the data alone, while the CRC covers the type and the data, hence n + 4 bytes
// from start.
void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t n) {
    Put32(out, static_cast<uint32_t>(n));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(n + 4))));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b: for 10, 20, 12 the target is
// 18 and b wins.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
}  // namespace

bool WritePng(const std::string& path, const PixelImage& img) {
    const size_t stride = static_cast<size_t>(img.width) * img.channels;
    if (img.width <= 0 || img.height <= 0 || (img.channels != 3 && img.channels != 4) ||
        img.pixels.size() != stride * img.height) {
        QV_LOG_ERROR("screenshot %s: bad image %dx%d", Quote(path, kLogPathBytes).c_str(), img.width, img.height);
        return false;
    }
    // Filter "up" on every row: screenshots are mostly flat colour, which it turns into zeros.
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * img.height);
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = img.pixels.data() + y * stride;
        const uint8_t* above = y ? row - stride : nullptr;
        raw.push_back(2);
        // The subtraction wraps modulo 256: 200 below 210 is stored as 246, and the reader adds up
        // 456, which narrows to 200.
        for (size_t i = 0; i < stride; ++i) raw.push_back(static_cast<uint8_t>(row[i] - (above ? above[i] : 0)));
    }
    // compressBound gives the worst case for this input; compress2 then replaces zn with the size
    // really used.
    uLongf zn = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zn);
    if (compress2(z.data(), &zn, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
    z.resize(zn);

    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(img.width));
    Put32(ihdr, static_cast<uint32_t>(img.height));
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(img.channels == 4 ? 6 : 2), 0, 0, 0});
    Chunk(out, "IHDR", ihdr.data(), ihdr.size());
    Chunk(out, "IDAT", z.data(), z.size());
    Chunk(out, "IEND", nullptr, 0);

    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose flushes buffered bytes, so its result counts too, and it runs even after a short
    // write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) QV_LOG_ERROR("screenshot %s: cannot write the file", Quote(path, kLogPathBytes).c_str());
    return ok;
}

// On failure img may already hold the new size, so use it only after true.
bool ReadPng(const std::string& path, PixelImage& img) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 8 || std::memcmp(d.data(), kSignature, 8) != 0) return false;
    std::vector<uint8_t> z;
    int depth = 0, type = 0, interlace = 0;
    // Besides its n data bytes a chunk takes 12: length, type and CRC.
    for (size_t p = 8; p + 12 <= d.size();) {
        uint32_t n = Get32(&d[p]);
        if (p + 12 + n > d.size()) return false;
        const uint8_t* body = &d[p + 8];
        if (std::memcmp(&d[p + 4], "IHDR", 4) == 0 && n >= 13) {
            img.width = static_cast<int>(Get32(body));
            img.height = static_cast<int>(Get32(body + 4));
            depth = body[8];
            type = body[9];
            interlace = body[12];
        } else if (std::memcmp(&d[p + 4], "IDAT", 4) == 0) {
            // The data of several IDAT chunks forms one zlib stream.
            z.insert(z.end(), body, body + n);
        }
        p += 12 + n;
    }
    // A file with no IHDR fails here because depth is still 0. The size cap bounds raw to about 1
    // GiB before it is allocated.
    if (depth != 8 || (type != 2 && type != 6) || interlace != 0 || img.width <= 0 || img.height <= 0 ||
        img.width > 16384 || img.height > 16384)
        return false;
    img.channels = type == 6 ? 4 : 3;
    const size_t stride = static_cast<size_t>(img.width) * img.channels;
    std::vector<uint8_t> raw((stride + 1) * img.height);
    uLongf rn = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rn, z.data(), static_cast<uLong>(z.size())) != Z_OK || rn != raw.size()) return false;
    img.pixels.assign(stride * img.height, 0);
    const int bpp = img.channels;
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* src = &raw[y * (stride + 1)];
        uint8_t* row = &img.pixels[y * stride];
        const uint8_t* up = y ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Left, above and above left come from bytes already restored; outside the image they
            // count as 0.
            int a = i >= size_t(bpp) ? row[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= size_t(bpp) ? up[i - bpp] : 0;
            int x = src[1 + i];
            switch (src[0]) {
                case 0: break;
                case 1: x += a; break;
                case 2: x += b; break;
                case 3: x += (a + b) / 2; break;
                case 4: x += Paeth(a, b, c); break;
                default: return false;
            }
            row[i] = static_cast<uint8_t>(x);
        }
    }
    return true;
}

}  // namespace qv
