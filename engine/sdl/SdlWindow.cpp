#include "engine/sdl/SdlWindow.h"

#include <stdexcept>

#include "engine/platform/Log.h"

namespace hexolo {

SdlWindow::SdlWindow(const WindowOptions& options) {
    window_.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.Width, options.Height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(SdlError("cannot open the window"));
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_) {
        Log::Info(SdlError("no accelerated renderer, drawing in software"));
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) throw std::runtime_error(SdlError("cannot make a renderer"));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info("renderer " + RendererName() + (vsync_ ? " with vsync" : " without vsync"));
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

}  // namespace hexolo
