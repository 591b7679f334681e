#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector.h"
#include "engine/sdl/SdlContext.h"

typedef struct _TTF_Font TTF_Font;

namespace hexolo {

// The UI font (DejaVu Sans, regular and bold) at any pixel size, opened on first use.
// Needs SdlContext (SDL2_ttf) alive.
class FontLibrary {
  public:
    // The folder the build copied the fonts to; $HEXOLO_FONT_DIR overrides it, and a "fonts"
    // folder beside the program's own is tried when the build folder has moved.
    static std::filesystem::path DefaultDir();

    // Throws std::runtime_error when the regular font cannot be opened.
    explicit FontLibrary(std::filesystem::path dir = DefaultDir());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Never null; sizes are clamped to 4..400 pixels. Bold falls back to regular.
    TTF_Font* Font(int pixelSize, bool bold);
    // Width and height in pixels of one line of UTF-8 text.
    Vec2 Measure(std::string_view text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);

  private:
    std::filesystem::path dir_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool hasBold_ = true;
};

// White renderings of text lines as textures, tinted at draw time. Entries not used for a
// few frames are dropped.
class TextTextures {
  public:
    struct Entry {
        SDL_Texture* Texture = nullptr;
        int W = 0, H = 0;
    };
    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Texture null for empty text or when it cannot be rendered.
    Entry Get(std::string_view text, int pixelSize, bool bold);
    void EndFrame();
    size_t Size() const { return cache_.size(); }

  private:
    struct Cached {
        Entry Value;
        uint64_t LastUsed = 0;
    };
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Cached> cache_;
    uint64_t frame_ = 0;
};

}  // namespace hexolo
