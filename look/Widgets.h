#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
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
class NoticeIcon;
class Panel;

// Small builders for widgets, in reference units (1080 x 1920). Every screen builds with these.
namespace Widgets {

// The object a component sits on.
inline Object* Own(const Component* component) {
    return &component->Owner();
}

// A rectangle anchored at `anchor` of its parent (0..1 each way), `size` big, offset by `at`.
RectTransform* Rect(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size,
                    Vec2 at = {});
// A rectangle filling its parent.
RectTransform* Full(World& world, std::string name, Object* parent);
Image* AddImage(RectTransform* rect, Color tint, std::string sprite = "rounded");
Text* AddText(RectTransform* rect, std::string text, float fontSize, Color tint = Color::White());
// A full-screen layer with its own canvas group, starting hidden (inactive, alpha 0).
CanvasGroup* Layer(World& world, std::string name, Object* parent);
// The parts of a popup made by Popup().
struct PopupParts {
    CanvasGroup* Group = nullptr;
    Object* Box = nullptr;  // the panel, where the popup's widgets go
    Text* Title = nullptr;
};
// A hidden popup layer on `canvas`: a dim layer over the whole screen, a panel (Box) of `size`
// centred in the safe area, and a gold title at its top.
PopupParts Popup(World& world, std::string name, Object* canvas, Vec2 size, std::string title);
// The fade of a layer (Panel's Show and Hide) over `time` seconds.
Panel* FadePanel(CanvasGroup* layer, float time);
// A full-screen translucent black layer behind a popup.
Image* Dim(World& world, Object* parent, float alpha);
// A rounded button with a caption that calls `onClick`.
Button* AddButton(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size, Vec2 at,
                  std::string caption, Color tint, std::function<void()> onClick);
// A round button with an icon in its middle.
Button* RoundButton(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size, Vec2 at,
                    Color tint, std::string icon, float iconSize, std::function<void()> onClick);

// A popup panel's close button ("ButtonClose"): a square with a cross, at the panel's top right
// corner unless placed elsewhere.
Button* CloseButton(World& world, Object* panel, Color tint, std::function<void()> onClick,
                    Vec2 anchor = {1, 1}, Vec2 at = {-50, -50});

// A centred icon on a widget that lets presses through to it.
Image* AddIcon(World& world, Object* parent, std::string sprite, float size,
               Color tint = Color::White());
// An icon placed at `at` from its parent's centre.
Image* Icon(World& world, Object* parent, std::string sprite, float size, Vec2 at,
            Color tint = Color::White());
// A centred label in a box of `box` placed at `at`.
Text* Label(World& world, Object* parent, std::string text, float size, Vec2 at, Vec2 box,
            Color tint = Color::White(), bool bold = false);

// A rounded button with an optional icon left of its caption; the caption sinks while pressed.
Button* WideButton(World& world, std::string name, Object* parent, Vec2 at, Vec2 size,
                   std::string caption, Color tint, std::string icon,
                   std::function<void()> onClick);
// A glint that sweeps across a button now and then.
void AddGlint(World& world, Button* button, float width);
// The pulsing "!" badge of a home-screen button, hidden until shown.
NoticeIcon* Badge(World& world, Object* parent, Vec2 at);
// A full-screen blocker (Che) that swallows presses while its screen hides; starts inactive.
Object* Blocker(World& world, Object* parent, std::string name = "Che");
// Keeps a full-screen layer inside the device's safe area.
void FitSafeArea(Object* layer);
// A child of `screen` kept inside the device's safe area ("Safe"), for a screen's widgets; what
// is drawn before it (a backdrop, a dim layer) still covers the whole screen.
Object* SafeArea(World& world, Object* screen);

}  // namespace Widgets
}  // namespace hexolo
