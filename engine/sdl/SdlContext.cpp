/*
 * Starts SDL's video and events only for a window, SDL2_ttf in both modes, and shuts them down in
 * reverse order.
 */
#include "engine/sdl/SdlContext.h"

#include <SDL_ttf.h>

#include <stdexcept>

namespace hexolo {

std::string SdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

SdlContext::SdlContext(Mode mode)
    : subsystems_(mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {
    if (subsystems_ && SDL_InitSubSystem(subsystems_) != 0)
        throw std::runtime_error(SdlError("cannot start SDL video"));
    if (TTF_Init() != 0) {
        // The destructor does not run after a throw here, so the subsystems are released by hand.
        if (subsystems_) SDL_QuitSubSystem(subsystems_);
        throw std::runtime_error(SdlError("cannot start SDL2_ttf"));
    }
}

SdlContext::~SdlContext() {
    TTF_Quit();
    if (subsystems_) {
        SDL_QuitSubSystem(subsystems_);
        SDL_Quit();  // also lets go of SDL's D-Bus connection
    }
}

}  // namespace hexolo
