#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

// The look every screen shares: colours, the anchors used most and the type scale. Screens take
// their colours from here and declare none of their own.
namespace Look {

inline constexpr Color kPanel = Color::FromHex(0x1F2A44);
inline constexpr Color kBar = Color::FromHex(0x3A4766);
inline constexpr Color kGold = Color::FromHex(0xCB953C);
inline constexpr Color kButton = Color::FromHex(0x4A7BD0);
inline constexpr Color kPlay = Color::FromHex(0x3DB46D);
inline constexpr Color kBackdrop = Color::FromHex(0x151D31);
inline constexpr Color kHeart = Color::FromHex(0xE0504A);
inline constexpr Color kBadge = kHeart;
inline constexpr Color kLocked = Color::FromHex(0x5A5F6B);
inline constexpr Color kLockedSoft = Color::FromHex(0x6B7385);
inline constexpr Color kWood = Color::FromHex(0xA0703F);
inline constexpr Color kIce = Color::FromHex(0x9FDCF7);
// Reward chests.
inline constexpr Color kSilver = Color::FromHex(0xB9C3D3);
// The colouring pictures: the paper under them, their ink, the draw key (its lower edge and its
// pressed face) and the shadow of a picture card.
inline constexpr Color kPaper = Color::FromHex(0xFFFBF2);
inline constexpr Color kInk = Color::FromHex(0x3B2A3A);
inline constexpr Color kPlayDeep = Color::FromHex(0x22693F);
inline constexpr Color kPlayPressed = Color::FromHex(0x34A262);
inline constexpr Color kGoldDeep = Color::FromHex(0x946A26);
// Highlighted words inside a text.
inline constexpr Color kYellow = Color::FromHex(0xFFD54A);
// The level's backdrop: a sky gradient, darker toward the corners.
inline constexpr Color kSkyTop = Color::FromHex(0xA9DDF3);
inline constexpr Color kSkyBottom = Color::FromHex(0x5B9CD2);
inline constexpr float kSkyVignette = 0.3f;
// Dim layers behind popups and screens.
inline constexpr float kDimAlpha = 0.6f;
inline constexpr float kDeepDimAlpha = 0.7f;

inline constexpr Vec2 kTop{0.5f, 1.f};
inline constexpr Vec2 kBottom{0.5f, 0.f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kLeft{0.f, 0.5f};
inline constexpr Vec2 kTopRight{1.f, 1.f};
inline constexpr Vec2 kTopLeft{0.f, 1.f};

// Type scale, in reference pixels (1080 x 1920).
inline constexpr float kTitleSize = 60;
inline constexpr float kHeadingSize = 48;
inline constexpr float kBodySize = 40;
inline constexpr float kCaptionSize = 32;

}  // namespace Look
}  // namespace hexolo
