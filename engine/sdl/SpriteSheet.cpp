/*
 * Draws the shapes of the icon table into one RGBA sheet. Build walks the table twice: first to
 * give each shape its place, which also settles the sheet's height, then to sample each shape at
 * its pixel centres into that place. Lookups afterwards only read the result.
 */
#include "engine/sdl/SpriteSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/Icons.h"

namespace hexolo {

namespace {

constexpr int kSheetWidth = 1024;
constexpr int kPadding = 2;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

SpriteSheet SpriteSheet::Build() {
    SpriteSheet sheet;
    // Shelf packing, in table order.
    int x = kPadding, y = kPadding, shelf = 0;
    for (const IconShape& def : IconShapes()) {
        // A new shelf starts when the shape and its right padding would pass the edge: of
        // 128-pixel shapes the eighth would start at 912 and need 1042, so it wraps.
        if (x + def.Size + kPadding > kSheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        sheet.frames_[def.Name] = {x, y, def.Size, def.Size, def.Border};
        x += def.Size + kPadding;
        shelf = std::max(shelf, def.Size);
    }
    sheet.width_ = kSheetWidth;
    sheet.height_ = y + shelf + kPadding;
    sheet.pixels_.assign(static_cast<size_t>(sheet.width_) * sheet.height_ * 4, 0);

    for (const IconShape& def : IconShapes()) {
        const SpriteFrame& f = sheet.frames_[def.Name];
        const float half = static_cast<float>(def.Size) / 2.f;
        for (int py = 0; py < f.H; ++py) {
            for (int px = 0; px < f.W; ++px) {
                // Pixel centres are mapped so that the sprite spans -1 to 1: at size 64 the first
                // is (0.5 - 32) / 32 = -0.984.
                Vec2 unit{(static_cast<float>(px) + 0.5f - half) / half,
                          (static_cast<float>(py) + 0.5f - half) / half};
                // The distance is negative inside, and times `half` it is in pixels, so alpha
                // ramps over one pixel: 0.5 on the outline, 1 from half a pixel inside.
                float coverage =
                    def.Coverage ? def.Coverage(unit) : 0.5f - def.Distance(unit) * half;
                // The paint of the nearest point inside is close enough for an edge pixel.
                const IconShape::Rgb paint = def.Paint ? def.Paint(unit) : IconShape::Rgb{};
                uint8_t* out = &sheet.pixels_[((f.Y + py) * sheet.width_ + f.X + px) * 4];
                out[0] = Byte(paint.r);
                out[1] = Byte(paint.g);
                out[2] = Byte(paint.b);
                out[3] = Byte(coverage);
            }
        }
    }
    return sheet;
}

const SpriteFrame* SpriteSheet::Find(std::string_view name) const {
    // Widgets may name icons "icon_heart" and the panel shape "rounded".
    if (name.starts_with("icon_")) name.remove_prefix(5);
    // Tested after the prefix is gone, so "icon_rounded" gives the panel too.
    if (name == "rounded") name = "panel";
    auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteSheet::Names() const {
    std::vector<std::string> names;
    for (const IconShape& def : IconShapes()) names.emplace_back(def.Name);
    return names;
}

}  // namespace hexolo
