/*
 * Stores and loads RGBA images as PNG through libpng's simplified png_image interface. Both
 * directions return false on failure and leave the reason in error, if one was passed.
 */
#include "engine/sdl/PngWriter.h"

#include <png.h>

#include <cstring>

namespace hexolo {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    // libpng gets a bare pointer without a length, so a short buffer would be read past its end.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4)
        return Fail(error, "empty or malformed image");
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width);
    png.height = static_cast<png_uint_32>(image.Height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.Pixels.data(), 0, nullptr))
        return Fail(error, "cannot write " + file.string() + ": " + png.message);
    return true;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        return Fail(error, "cannot read " + file.string() + ": " + png.message);
    // Set after the header is read, this makes libpng convert to 8-bit RGBA. PNG_IMAGE_SIZE
    // depends on it: 10 by 5 pixels need 200 bytes.
    png.format = PNG_FORMAT_RGBA;
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Pixels.resize(PNG_IMAGE_SIZE(png));
    // When decoding fails, image already has its new size. The message sits in png itself and
    // outlasts the free.
    if (!png_image_finish_read(&png, nullptr, image.Pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return Fail(error, "cannot decode " + file.string() + ": " + png.message);
    }
    return true;
}

}  // namespace hexolo
