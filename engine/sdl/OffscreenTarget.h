#pragma once

#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlContext.h"

namespace hexolo {

// A software renderer drawing into a memory surface: no window, no GPU. Used by the golden-image
// tests and the benchmark.
class OffscreenTarget {
  public:
    // Throws std::runtime_error when the surface or renderer cannot be made.
    OffscreenTarget(int width, int height);

    SDL_Renderer* Renderer() const { return renderer_.get(); }
    SDL_Surface* Surface() const { return surface_.get(); }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at (x, y) from the top left, as R, G, B, A.
    SDL_Color PixelAt(int x, int y) const;
    RgbaImage Capture() const;

  private:
    SdlSurfacePtr surface_;
    SdlRendererPtr renderer_;
};

// What the renderer shows now, as RGBA (SDL_RenderReadPixels).
RgbaImage CaptureRenderer(SDL_Renderer* renderer);

}  // namespace hexolo
