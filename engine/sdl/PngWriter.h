#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hexolo {

// An RGBA image, row-major from the top, 4 bytes per pixel in memory order R, G, B, A.
struct RgbaImage {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;
};

// Writes the image as a PNG; false with the reason in `error` when it cannot.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error);
// Reads a PNG back as RGBA (for tests and tools); false with the reason when it cannot.
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string* error);

}  // namespace hexolo
