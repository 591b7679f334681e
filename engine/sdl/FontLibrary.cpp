/*
 * Opens fonts by size and weight and keeps them until the library is destroyed, while rendered
 * lines of text are kept as textures that expire. TextTextures gets its fonts from FontLibrary, so
 * the library must outlive it. EndFrame advances the frame count that Get stamps on entries, so it
 * has to be called once per frame for unused ones to go.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace hexolo {

namespace {

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr uint64_t kKeepFrames = 120;

}  // namespace

std::filesystem::path FontLibrary::DefaultDir() {
    // A non-empty environment value is taken without checking that the font is there.
    if (const char* env = std::getenv("HEXOLO_FONT_DIR"); env && *env) return env;
    std::filesystem::path built = HEXOLO_FONT_DIR;
    // With an error code, exists() reports failure as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(built / kRegular, ec)) return built;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / ".." / "fonts";
        SDL_free(base);
        if (std::filesystem::exists(beside / kRegular, ec)) return beside;
    }
    // Nothing was found, so the constructor's error will name the build folder.
    return built;
}

FontLibrary::FontLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {
    Font(16, false);  // fail now, not at the first label
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    // Clamping before the key is built lets sizes 2 and 4 share one open font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    bold = bold && hasBold_;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::filesystem::path file = dir_ / (bold ? kBold : kRegular);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && bold) {
        Log::Error(SdlError("cannot open " + file.string() + ", using the regular font"));
        // One failure turns bold off for every size from here on, and the retry below cannot
        // recurse again because it asks for regular.
        hasBold_ = false;
        return Font(pixelSize, false);
    }
    if (!font) throw std::runtime_error(SdlError("cannot open font " + file.string()));
    fonts_[key] = font;
    return font;
}

Vec2 FontLibrary::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = TTF_FontHeight(font);
    // Empty text keeps width 0 but still has a line's height. The copy supplies the terminating
    // null a string_view may lack.
    if (!text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
    return TTF_FontHeight(Font(pixelSize, bold));
}

TextTextures::~TextTextures() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.Value.Texture);
}

TextTextures::Entry TextTextures::Get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return {};
    // Size 24 bold "OK" becomes "24b:OK"; the letter ends the digits, so text that starts with a
    // number cannot collide with another size.
    std::string key = std::to_string(pixelSize) + (bold ? "b:" : "r:");
    key.append(text);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.LastUsed = frame_;
        return it->second.Value;
    }
    SdlSurfacePtr surface(TTF_RenderUTF8_Blended(fonts_.Font(pixelSize, bold),
                                                 std::string(text).c_str(), {255, 255, 255, 255}));
    // Failures are not cached, so the next call tries again.
    if (!surface) return {};
    Entry e{SDL_CreateTextureFromSurface(renderer_, surface.get()), surface->w, surface->h};
    if (!e.Texture) return {};
    SDL_SetTextureBlendMode(e.Texture, SDL_BLENDMODE_BLEND);
    cache_[key] = {e, frame_};
    return e;
}

void TextTextures::EndFrame() {
    ++frame_;
    std::erase_if(cache_, [&](auto& item) {
        // An entry last used at frame 10 survives up to frame 130 and is dropped when the count
        // reaches 131.
        if (frame_ - item.second.LastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(item.second.Value.Texture);
        return true;
    });
}

}  // namespace hexolo
