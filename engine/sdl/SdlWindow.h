#pragma once

#include <string>
#include <vector>

#include "engine/sdl/SdlContext.h"

namespace hexolo {

struct WindowOptions {
    int Width = 540;  // portrait; window units (high-DPI displays draw more pixels)
    int Height = 960;
    std::string Title = "Hexolo";
    bool Vsync = true;
};

// The game's resizable, high-DPI aware window and its renderer: accelerated with vsync where
// the system has it, SDL's software renderer otherwise, and also where the only OpenGL draws on
// the CPU (llvmpipe and the like, as under Xvfb): there our own span fill into the window's
// surface is far cheaper than a software GL.
class SdlWindow {
  public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit SdlWindow(const WindowOptions& options = {});

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    bool HasVsync() const { return vsync_; }
    // Whether SDL's software renderer draws into the window's surface.
    bool Software() const { return software_; }
    // That surface (null with any other renderer); it changes when the window is resized.
    SDL_Surface* Surface() const;
    // Shows what was drawn: all of it, or (software renderer) only these rectangles.
    void Present(const std::vector<SDL_Rect>* rects = nullptr) const;
    // In window units, the space of mouse coordinates.
    void WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_.get(), &w, &h); }
    // In pixels, what the renderer draws to.
    void OutputSize(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_.get(), &w, &h); }
    std::string RendererName() const;

  private:
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    bool vsync_ = false;
    bool software_ = false;
};

}  // namespace hexolo
