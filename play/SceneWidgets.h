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

}  // namespace SceneWidgets
}  // namespace hexolo
