#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace hexolo {

// SDL's video subsystem (for a window) and SDL2_ttf, held for the lifetime of the front end.
// Off-screen drawing needs no video subsystem.
class SdlContext {
  public:
    enum class Mode { Window, Offscreen };
    // Throws std::runtime_error when SDL or SDL2_ttf cannot start.
    explicit SdlContext(Mode mode = Mode::Window);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

  private:
    Uint32 subsystems_;
};

struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

// "what: SDL's last error".
std::string SdlError(const std::string& what);

}  // namespace hexolo
