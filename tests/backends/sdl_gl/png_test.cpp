/*
 * Writes small images to temporary files and reads them back, then feeds the writer and the reader
 * input they must refuse by returning false.
 */
#include "backends/sdl_gl/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

// The process id in the name keeps test processes that run at the same time from using one
// another's files.
std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

TEST(Png, RoundTripsRgbAndRgba) {
    for (int channels : {3, 4}) {
        PixelImage img;
        // At three channels a row is 37 x 3 = 111 bytes, not a multiple of four, so row padding in
        // the writer or the reader would show.
        img.width = 37;
        img.height = 11;
        img.channels = channels;
        // The i / 13 term shifts the pattern, which would otherwise repeat every 256 bytes and
        // could hide misplaced rows.
        for (int i = 0; i < img.width * img.height * channels; ++i) img.pixels.push_back(uint8_t(i * 7 + i / 13));
        std::string path = TempFile("_rt.png");
        ASSERT_TRUE(WritePng(path, img));
        PixelImage back;
        ASSERT_TRUE(ReadPng(path, back));
        EXPECT_EQ(back.width, 37);
        EXPECT_EQ(back.height, 11);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.pixels, img.pixels);
        std::filesystem::remove(path);
    }
}

TEST(Png, RefusesBadImagesAndFiles) {
    PixelImage bad;
    bad.width = 4;
    bad.height = 4;
    bad.pixels.resize(10);  // too short for 4 x 4 RGB
    EXPECT_FALSE(WritePng(TempFile("_bad.png"), bad));
    // 4 x 4 x 3 = 48 bytes make the image valid, so only the path can fail the next call.
    bad.pixels.resize(48);
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", bad));

    std::string path = TempFile("_junk.png");
    std::ofstream(path) << "not a png at all";
    PixelImage out;
    EXPECT_FALSE(ReadPng(path, out));
    // A truncated file: the signature and half a header.
    ASSERT_TRUE(WritePng(path, [] {
        PixelImage p;
        p.width = p.height = 8;
        p.pixels.assign(8 * 8 * 3, 200);
        return p;
    }()));
    std::filesystem::resize_file(path, 40);
    EXPECT_FALSE(ReadPng(path, out));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace qv
