#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hexolo {

// Where one sprite sits in the sheet, in pixels. `Border` is the nine-slice margin: corners of
// that many pixels keep their size when the sprite is stretched (0 = stretch the whole).
struct SpriteFrame {
    int X = 0, Y = 0, W = 0, H = 0;
    int Border = 0;
};

// Every sprite of the game's UI, drawn in code from vector shapes (Icons.h) with coverage in
// alpha, packed into one RGBA sheet. Most are white or shaded in greys, so a tint colours them;
// the coin carries its own gold (draw it white). Names: "white", "circle", "panel",
// "panel_outline", "hex", the icons "heart", "coin", "lock", "play", "gear", "hammer", "swap",
// "refresh", "star", "pencil", "ad", "eye", "home", "close", "check", "avatar", and "glint" (a
// soft bar of light). An icon may also be asked for as "icon_<name>", and the panel as "rounded".
class SpriteSheet {
  public:
    static SpriteSheet Build();

    const SpriteFrame* Find(std::string_view name) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row-major, 4 bytes per pixel in memory order R, G, B, A.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    uint8_t AlphaAt(int x, int y) const { return pixels_[(y * width_ + x) * 4 + 3]; }
    std::vector<std::string> Names() const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::unordered_map<std::string, SpriteFrame> frames_;
};

}  // namespace hexolo
