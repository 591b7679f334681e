#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class World;
class Object;
class RectTransform;
class Image;
class Text;
class Button;
class CanvasGroup;

// Small builders for the in-level widgets, in reference units (1080 x 1920).
namespace SceneWidgets {

// A rectangle anchored at `anchor` of its parent (0..1 each way), `size` big, offset by `at`.
RectTransform* Rect(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size,
                    Vec2 at = {});
// A rectangle filling its parent.
RectTransform* Full(World& world, std::string name, Object* parent);
Image* AddImage(RectTransform* rect, Color tint, std::string sprite = "rounded");
Text* AddText(RectTransform* rect, std::string text, float fontSize, Color tint = Color::White());
// A full-screen layer with its own canvas group, starting hidden (inactive, alpha 0).
CanvasGroup* Layer(World& world, std::string name, Object* parent);
// A rounded button with a caption that calls `onClick`.
Button* AddButton(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size, Vec2 at,
                  std::string caption, Color tint, std::function<void()> onClick);

// A centred icon on a widget that lets presses through to it.
Image* AddIcon(World& world, Object* parent, std::string sprite, float size,
               Color tint = Color::White());

// The look every screen shares: colours and the anchors used most.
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
inline constexpr Vec2 kTop{0.5f, 1.f};
inline constexpr Vec2 kBottom{0.5f, 0.f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kLeft{0.f, 0.5f};
}  // namespace Look

}  // namespace SceneWidgets
}  // namespace hexolo
