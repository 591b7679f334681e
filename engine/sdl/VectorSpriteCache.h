#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SvgRasterizer.h"

namespace hexolo {

// Textures of vector sprites, each rasterised at the pixel size it is drawn and kept while it
// is drawn. A sprite that cannot be drawn is reported once and then skipped.
class VectorSpriteCache {
  public:
    struct Texture {
        SdlTexturePtr Handle;
        int Width = 0, Height = 0;
        uint64_t LastUsed = 0;
    };

    explicit VectorSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The sprite at `width` x `height` pixels; null when it cannot be drawn.
    const Texture* Get(const std::string& name, const VectorSprite& sprite, int width, int height);
    // Lets go of textures not drawn for a while.
    void EndFrame();

    size_t TextureCount() const { return textures_.size(); }
    // Sprites rasterised so far (each size counts once).
    size_t RasterCount() const { return rasters_; }

  private:
    using Key = std::tuple<std::string, int, int>;

    SDL_Renderer* renderer_;
    SvgRasterizer rasterizer_;
    std::map<Key, Texture> textures_;
    std::set<std::string, std::less<>> failed_;
    uint64_t frame_ = 0;
    size_t rasters_ = 0;
};

}  // namespace hexolo
