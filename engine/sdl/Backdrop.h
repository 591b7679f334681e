#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/sdl/SdlContext.h"

namespace hexolo {

// What shows where no mesh is drawn: a vertical gradient from Top to Bottom, darkened toward the
// corners by Vignette (0: not at all, 1: black corners).
struct Backdrop {
    Color Top = Color::White();
    Color Bottom = Color::White();
    float Vignette = 0;

    static Backdrop Flat(const Color& c) { return {c, c, 0}; }
    bool IsFlat() const { return Top == Bottom && Vignette <= 0; }
    bool operator==(const Backdrop&) const = default;
};

// A backdrop drawn once per output size and kept: as pixels in a surface's format (for the span
// fill to copy) and as a texture (for renderers without a surface). Ordered dithering keeps the
// gradient free of bands.
class BackdropImage {
  public:
    // Width x height pixels in `format`, row by row; redrawn when anything changed.
    const std::vector<uint32_t>& Pixels(const Backdrop& backdrop, int width, int height,
                                        const SDL_PixelFormat* format);
    // The same as a texture of `renderer`; nullptr when it cannot be made.
    SDL_Texture* Texture(SDL_Renderer* renderer, const Backdrop& backdrop, int width, int height);

    // The backdrop's colour at a pixel, 0..255 per channel before dithering.
    static void ColorAt(const Backdrop& backdrop, int x, int y, int width, int height,
                        float rgb[3]);

  private:
    struct Key {
        Backdrop Look;
        int Width = 0, Height = 0;
        uint32_t Format = 0;
        bool operator==(const Key&) const = default;
    };
    void Draw(const Key& key, const SDL_PixelFormat* format, std::vector<uint32_t>& out) const;

    Key pixelsKey_;
    std::vector<uint32_t> pixels_;
    Key textureKey_;
    SDL_Renderer* textureOf_ = nullptr;
    SdlTexturePtr texture_;
};

}  // namespace hexolo
