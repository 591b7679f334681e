/*
 * Computes a gradient darkened toward the corners and turns it into dithered, opaque 32-bit
 * pixels. Draw does the work for two independent caches, Pixels for a surface's own format and
 * Texture for a renderer, each redrawn only when its key of look, size and format differs.
 */
#include "engine/sdl/Backdrop.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

namespace {

// A 4x4 ordered-dither matrix, as offsets in -0.5..0.5 of one level.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The offsets run from -0.469 to 0.469 and average zero. A value of 100.3 rounds to 101 in 5 of
// the 16 cells and to 100 in the rest, so a block averages about 100.3.
float Dither(int x, int y) {
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.f - 0.5f;
}

uint8_t Level(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}

}  // namespace

void BackdropImage::ColorAt(const Backdrop& b, int x, int y, int width, int height, float rgb[3]) {
    const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.f;
    // Distance from the centre, 1 at the middle of each edge; the darkening starts well inside
    // and eases in, so the middle of the screen keeps the gradient's own colour.
    const float dx = (static_cast<float>(x) + 0.5f) / (0.5f * static_cast<float>(width)) - 1.f;
    const float dy = (static_cast<float>(y) + 0.5f) / (0.5f * static_cast<float>(height)) - 1.f;
    // A corner gives r near 1.18 and an edge value of 0.98, so almost the full Vignette applies;
    // the middle of the left side gives 0.89 and 0.64, which eases to about 0.7 of it.
    const float r = std::sqrt(dx * dx * 0.8f + dy * dy * 0.6f);
    const float edge = std::clamp((r - 0.35f) / 0.85f, 0.f, 1.f);
    const float shade = 1.f - b.Vignette * edge * edge * (3.f - 2.f * edge);
    const float top[3] = {b.Top.r, b.Top.g, b.Top.b};
    const float bottom[3] = {b.Bottom.r, b.Bottom.g, b.Bottom.b};
    for (int c = 0; c < 3; ++c) rgb[c] = (top[c] + (bottom[c] - top[c]) * t) * shade * 255.f;
}

void BackdropImage::Draw(const Key& key, const SDL_PixelFormat* format,
                         std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(key.Width) * static_cast<size_t>(key.Height));
    float rgb[3];
    for (int y = 0; y < key.Height; ++y)
        for (int x = 0; x < key.Width; ++x) {
            ColorAt(key.Look, x, y, key.Width, key.Height, rgb);
            // One offset serves all three channels, so the dither shifts brightness rather than
            // hue.
            const float d = Dither(x, y);
            out[static_cast<size_t>(y) * key.Width + x] =
                SDL_MapRGBA(format, Level(rgb[0] + d), Level(rgb[1] + d), Level(rgb[2] + d), 255);
        }
}

const std::vector<uint32_t>& BackdropImage::Pixels(const Backdrop& backdrop, int width, int height,
                                                   const SDL_PixelFormat* format) {
    const Key key{backdrop, width, height, format->format};
    // The returned reference is to the cached buffer, which a later call with another key
    // overwrites.
    if (!(key == pixelsKey_) || pixels_.empty()) {
        Draw(key, format, pixels_);
        pixelsKey_ = key;
    }
    return pixels_;
}

SDL_Texture* BackdropImage::Texture(SDL_Renderer* renderer, const Backdrop& backdrop, int width,
                                    int height) {
    const Key key{backdrop, width, height, SDL_PIXELFORMAT_ARGB8888};
    // A texture belongs to the renderer that made it, so a change of renderer also forces a new
    // one.
    if (texture_ && textureOf_ == renderer && key == textureKey_) return texture_.get();
    texture_.reset();
    // This surface only supplies the SDL_PixelFormat that SDL_MapRGBA needs; its own pixels stay
    // unused.
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    std::vector<uint32_t> pixels;
    Draw(key, surface->format, pixels);
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height));
    if (!texture_ || SDL_UpdateTexture(texture_.get(), nullptr, pixels.data(), width * 4) != 0) {
        // With texture_ empty the next call tries again, whatever textureKey_ holds.
        texture_.reset();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    textureOf_ = renderer;
    textureKey_ = key;
    return texture_.get();
}

}  // namespace hexolo
