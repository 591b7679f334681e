#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace hexolo {

class Graphic;
class InputField;
class ScrollRect;
class UiPointerTarget;

// Routes pointer events to widgets. While enabled it is the world input's router: a press is
// hit-tested against the graphics of every canvas, topmost first (later canvases, later
// siblings, children over parents), skipping graphics that are not raycast targets, are under a
// group that does not block raycasts, or lie outside a scroll view's mask. The press, its drags
// and its release go to the pointer target on the hit object or its nearest parent; a hit with
// no target still swallows the press. A press that hits nothing goes, with its drags and
// release, to the plain PointerHandlers added to the input (the game's touch surface).
// The focused InputField gets typed text and Backspace/Return key presses.
class UiEventSystem : public Component {
  public:
    // Pixels a press must travel before a scroll view around the pressed widget takes it over.
    float DragThreshold = 10;

    static UiEventSystem* Find(World& world);

    // The topmost graphic that takes a press at this screen point. With `over`, only graphics
    // drawn over that object count (not the object, its children or what lies under it).
    Graphic* Raycast(Vec2 screen, const Object* over = nullptr) const;
    UiPointerTarget* PressedTarget() const;
    bool PressGoesToHandlers() const { return toHandlers_; }

    InputField* Focused() const;
    void SetFocus(InputField* field);
    // Typed UTF-8 text from the platform, for the focused field.
    void TextInput(std::string_view utf8);

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    // The router itself; public so tests and the front end can feed events directly.
    void Route(const PointerEvent& e);

  private:
    void PassToHandlers(const PointerEvent& e);
    void HandOverToScroll(const PointerEvent& e);

    // Widgets are held with their objects' weak pointers, so a destroyed one is never called.
    struct Held {
        std::weak_ptr<Object> Owner;
        Component* Comp = nullptr;
    };
    static Held Hold(Component* c);
    static Component* Get(const Held& h);

    Held pressed_;  // a UiPointerTarget
    Held scroll_;   // the ScrollRect around the pressed widget, until a drag hands over
    Held focused_;  // an InputField
    bool toHandlers_ = false;
    Vec2 pressStart_{};
};

}  // namespace hexolo
