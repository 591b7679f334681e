#pragma once

#include <string>

#include "engine/sdl/SdlContext.h"

namespace hexolo {

struct WindowOptions {
    int Width = 540;  // portrait; window units (high-DPI displays draw more pixels)
    int Height = 960;
    std::string Title = "Hexolo";
    bool Vsync = true;
};

// The game's resizable, high-DPI aware window and its renderer: accelerated with vsync where
// the system has it, SDL's software renderer otherwise.
class SdlWindow {
  public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit SdlWindow(const WindowOptions& options = {});

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    bool HasVsync() const { return vsync_; }
    // In window units, the space of mouse coordinates.
    void WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_.get(), &w, &h); }
    // In pixels, what the renderer draws to.
    void OutputSize(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_.get(), &w, &h); }
    std::string RendererName() const;

  private:
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    bool vsync_ = false;
};

}  // namespace hexolo
