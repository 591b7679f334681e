#pragma once

#include <string_view>

#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SpriteSheet.h"

namespace hexolo {

// The sprite sheet uploaded as one texture for a renderer.
class SpriteAtlas {
  public:
    // Throws std::runtime_error when the texture cannot be made.
    explicit SpriteAtlas(SDL_Renderer* renderer);

    SDL_Texture* Texture() const { return texture_.get(); }
    // Unknown names give nullptr.
    const SpriteFrame* Find(std::string_view name) const { return sheet_.Find(name); }
    // The middle of the solid sprite: plain coloured quads sample here.
    const SpriteFrame& White() const { return *white_; }
    const SpriteSheet& Sheet() const { return sheet_; }

  private:
    SpriteSheet sheet_;
    const SpriteFrame* white_;
    SdlTexturePtr texture_;
};

}  // namespace hexolo
