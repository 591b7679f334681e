/*
 * Renders in software into a 32-bit RGBA surface and reads the result back, one pixel from the
 * surface memory or the whole output through SDL.
 */
#include "engine/sdl/OffscreenTarget.h"

#include <stdexcept>

namespace hexolo {

OffscreenTarget::OffscreenTarget(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (!surface_) throw std::runtime_error(SdlError("cannot make an off-screen surface"));
    // The renderer draws into the surface without owning it. Members are destroyed in reverse
    // order, so the renderer goes first.
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error(SdlError("cannot make a software renderer"));
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) const {
    const SDL_Surface* s = surface_.get();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart, which can be more than width * 4.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

RgbaImage OffscreenTarget::Capture() const {
    return CaptureRenderer(renderer_.get());
}

RgbaImage CaptureRenderer(SDL_Renderer* renderer) {
    RgbaImage image;
    // A failure here or in the read below gives a default-constructed image.
    if (SDL_GetRendererOutputSize(renderer, &image.Width, &image.Height) != 0) return {};
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(),
                             image.Width * 4) != 0)
        return {};
    return image;
}

}  // namespace hexolo
