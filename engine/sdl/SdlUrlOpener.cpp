/*
 * Hands a URL to SDL as a null-terminated copy, logging SDL's error when it cannot be opened.
 */
#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

namespace hexolo {

bool SdlUrlOpener::Open(std::string_view url) {
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) == 0) return true;
    Log::Error("cannot open " + text + ": " + SDL_GetError());
    return false;
}

}  // namespace hexolo
