/*
 * Writes small images to a scratch directory and checks that reading one back gives the same size
 * and bytes, and that bad input fails with a message.
 */
#include "engine/sdl/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace hexolo {
namespace {

// The environment variable wins over the system's temporary directory; the directory is created if
// absent and kept afterwards.
std::filesystem::path TempDir() {
    const char* env = std::getenv("HEXOLO_TEST_TMP");
    std::filesystem::path dir = env ? env : std::filesystem::temp_directory_path() / "hexolo";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(PngWriter, WritesWhatItReadsBack) {
    RgbaImage image{3, 2, {}};
    // Red climbs 0, 40 ... 200 and blue falls 255 ... 250, so swapped channels or reordered pixels
    // break the comparison.
    for (int i = 0; i < 6; ++i)
        image.Pixels.insert(image.Pixels.end(),
                            {static_cast<uint8_t>(i * 40), 7, static_cast<uint8_t>(255 - i), 255});
    auto file = TempDir() / "roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, image, &error)) << error;
    RgbaImage back;
    ASSERT_TRUE(ReadPng(file, back, &error)) << error;
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Height, 2);
    EXPECT_EQ(back.Pixels, image.Pixels);
}

TEST(PngWriter, RefusesMalformedImagesAndUnwritablePaths) {
    std::string error;
    EXPECT_FALSE(WritePng(TempDir() / "empty.png", RgbaImage{}, &error));
    EXPECT_FALSE(error.empty());
    // 2x2 RGBA needs 16 bytes; this has 8.
    RgbaImage shortImage{2, 2, std::vector<uint8_t>(8)};
    EXPECT_FALSE(WritePng(TempDir() / "short.png", shortImage, &error));
    RgbaImage ok{1, 1, {1, 2, 3, 4}};
    // Emptied so that the message checked below can only come from the next call.
    error.clear();
    EXPECT_FALSE(WritePng(TempDir() / "no-such-dir" / "x.png", ok, &error));
    EXPECT_FALSE(error.empty());
    RgbaImage read;
    EXPECT_FALSE(ReadPng(TempDir() / "missing.png", read, &error));
}

}  // namespace
}  // namespace hexolo
