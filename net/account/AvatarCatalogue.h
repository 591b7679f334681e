#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

// One flat shape of an avatar picture, in units of the picture's width (the picture is square,
// its centre at 0, y up).
struct AvatarShape {
    std::string_view Sprite = "circle";
    Vec2 At{};
    Vec2 Size{1, 1};
    float Turn = 0;  // degrees, counter-clockwise
    Color Tint = Color::White();
    bool LowerHalf = false;  // only the lower half of the sprite (a smile)
};

// The avatar pictures: friendly animal faces drawn from flat shapes, painted in order.
namespace AvatarCatalogue {

// Avatar ids run from 0 to Count() - 1; any other id shows the default picture.
int32_t Count();
inline constexpr int32_t DefaultId = 0;
// The id shown for `id`.
int32_t Shown(int32_t id);
const std::vector<AvatarShape>& Shapes(int32_t id);
std::string_view Name(int32_t id);
// The most shapes any picture has.
size_t MaxShapes();

}  // namespace AvatarCatalogue
}  // namespace hexolo
