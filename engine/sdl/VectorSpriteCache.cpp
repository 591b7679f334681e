/*
 * Looks a texture up by sprite name and pixel size; on a miss it rasterises the sprite, uploads
 * the pixels and stores the result. Get stamps what it returns with the frame counter that
 * EndFrame advances, which is how EndFrame finds entries gone stale. A failure is remembered by
 * name alone, so one bad size blocks the sprite at every size.
 */
#include "engine/sdl/VectorSpriteCache.h"

#include "engine/platform/Log.h"

namespace hexolo {

namespace {

// Frames a texture is kept without being drawn: long enough for a screen to come back.
constexpr uint64_t kKeepFrames = 600;

}  // namespace

const VectorSpriteCache::Texture* VectorSpriteCache::Get(const std::string& name,
                                                         const VectorSprite& sprite, int width,
                                                         int height) {
    if (failed_.contains(name)) return nullptr;
    Key key{name, width, height};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.LastUsed = frame_;
        return &it->second;
    }
    RgbaImage image;
    std::string error;
    if (!rasterizer_.Render(sprite, width, height, image, &error)) {
        Log::Error("sprite " + name + ": " + error);
        failed_.insert(name);
        return nullptr;
    }
    ++rasters_;
    Texture texture;
    texture.Handle.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture.Handle ||
        SDL_UpdateTexture(texture.Handle.get(), nullptr, image.Pixels.data(), width * 4) != 0) {
        Log::Error(SdlError("sprite " + name + ": cannot make its texture"));
        failed_.insert(name);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.Handle.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.Handle.get(), SDL_ScaleModeLinear);
    texture.Width = width;
    texture.Height = height;
    texture.LastUsed = frame_;
    // Map nodes stay put when others are inserted, so the pointer holds until EndFrame erases this
    // entry.
    return &textures_.emplace(std::move(key), std::move(texture)).first->second;
}

void VectorSpriteCache::EndFrame() {
    ++frame_;
    // A texture last used in frame 10 survives while frame_ is at most 610 and goes at 611.
    std::erase_if(textures_,
                  [&](const auto& e) { return e.second.LastUsed + kKeepFrames < frame_; });
}

}  // namespace hexolo
