/*
 * Uploads the built sprite sheet once, at construction, as a static alpha-blended texture, while
 * lookups by name stay with the sheet kept beside it.
 */
#include "engine/sdl/SpriteAtlas.h"

#include <stdexcept>

namespace hexolo {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer)
    : sheet_(SpriteSheet::Build()), white_(sheet_.Find("white")) {
    // RGBA32 names a byte order, so the sheet's R, G, B, A bytes fit on either endianness.
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     sheet_.Width(), sheet_.Height()));
    if (!texture_) throw std::runtime_error(SdlError("cannot make the sprite atlas"));
    SDL_UpdateTexture(texture_.get(), nullptr, sheet_.Pixels().data(), sheet_.Width() * 4);
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
}

}  // namespace hexolo
