/*
 * Opens the window and settles on a renderer: an accelerated one is tried first, and dropped for
 * SDL's software renderer if it turns out to be OpenGL running on the CPU. The flags of the
 * renderer actually obtained then decide how Surface and Present behave.
 */
#include "engine/sdl/SdlWindow.h"

#include <stdexcept>

#include "engine/platform/Log.h"

namespace hexolo {

namespace {

// The name of the OpenGL implementation behind the renderer's context, "" when there is none.
std::string GlRendererName() {
    // An accelerated renderer that does not use OpenGL leaves no context; its empty name matches
    // nothing in DrawsOnTheCpu, so it is kept.
    if (SDL_GL_GetCurrentContext() == nullptr) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Whether an OpenGL of this name rasterises on the CPU.
bool DrawsOnTheCpu(const std::string& gl) {
    // Matches part of the name, since drivers add details: "llvmpipe (LLVM ...)" is found by
    // "llvmpipe".
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    window_.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.Width, options.Height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(SdlError("cannot open the window"));
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_) {
        Log::Info(SdlError("no accelerated renderer, drawing in software"));
    } else if (const std::string gl = GlRendererName(); DrawsOnTheCpu(gl)) {
        Log::Info("OpenGL draws on the CPU (" + gl + "), drawing in software");
        // A window can have only one renderer, so this one must be destroyed before the software
        // one is created.
        renderer_.reset();
    }
    if (!renderer_) {
        // The window's own framebuffer (shared memory under X11), not a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) throw std::runtime_error(SdlError("cannot make a renderer"));
    SDL_RendererInfo info;
    // Read back rather than taken from the request, as the software fallback does not ask for
    // vsync; if the query fails, both stay false.
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Log::Info("renderer " + RendererName() + (vsync_ ? " with vsync" : " without vsync"));
}

SDL_Surface* SdlWindow::Surface() const {
    // Asked for anew on each call, because a resize invalidates the earlier surface.
    return software_ ? SDL_GetWindowSurface(window_.get()) : nullptr;
}

void SdlWindow::Present(const std::vector<SDL_Rect>* rects) const {
    // An empty list presents everything, just as null does; it does not mean that nothing changed.
    if (!software_ || rects == nullptr || rects->empty()) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // What SDL_RenderPresent does for a software renderer, for the changed parts only.
    SDL_RenderFlush(renderer_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), rects->data(), static_cast<int>(rects->size()));
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

}  // namespace hexolo
