#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"

namespace hexolo {

enum class PointerPhase { Down, Drag, Up };

// One pointer event in screen pixels, y growing upward from the bottom edge.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Down;
    Vec2 Position;
    int PointerId = 0;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

// Keys by character for printable ones; the rest are named.
enum class Key : int {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = ' ',
    Delete = 127,
    Digit0 = '0',
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Left = 1000,
    Right,
    Up,
    Down,
    F1 = 1100,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftControl = 1200,
    RightControl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
};

// Pointer and keyboard state for the frame loop. The platform (or a test) queues events
// between frames; the world delivers them at the start of the next frame.
class Input {
  public:
    void QueuePointer(const PointerEvent& e) { queued_.push_back(e); }
    void PressKey(Key k);
    void ReleaseKey(Key k);

    // True during the one frame after the key went down.
    bool KeyDown(Key k) const { return down_.count(static_cast<int>(k)) > 0; }
    bool KeyHeld(Key k) const { return held_.count(static_cast<int>(k)) > 0; }

    // With multi-touch off (the default) only the pointer that went down first is followed.
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool MultiTouchEnabled() const { return multiTouch_; }

    // Handlers receive every delivered event in the order they were added, unless a router
    // is set (the UI layer uses one to give widgets the first say).
    void AddHandler(PointerHandler* h);
    void RemoveHandler(PointerHandler* h);
    void SetRouter(std::function<void(const PointerEvent&)> router) { router_ = std::move(router); }
    void Deliver(const PointerEvent& e) const;
    // Straight to the handlers, past the router (the router's fallback for presses no widget
    // takes).
    void DeliverToHandlers(const PointerEvent& e) const;

    // Developer shortcuts act only in developer mode (hexolo --dev), and never while text is
    // being typed into a field, so a name with a space in it triggers nothing.
    void SetDeveloperMode(bool on) { developer_ = on; }
    bool DeveloperMode() const { return developer_; }
    // Asked whether a text field has the keyboard; set by the UI layer.
    void SetTextEntryProbe(std::function<bool()> probe) { textEntry_ = std::move(probe); }
    bool TextEntryActive() const { return textEntry_ && textEntry_(); }
    bool DeveloperKeyDown(Key k) const { return developer_ && !TextEntryActive() && KeyDown(k); }

    bool PointerPressed() const { return activePointer_ >= 0; }
    Vec2 PointerPosition() const { return pointerPosition_; }

    // Frame loop hooks.
    void BeginFrame();
    void EndFrame() { down_.clear(); }

  private:
    bool Accept(const PointerEvent& e);

    std::vector<PointerEvent> queued_;
    std::vector<PointerHandler*> handlers_;
    std::function<void(const PointerEvent&)> router_;
    std::unordered_set<int> pendingDown_, down_, held_;
    std::function<bool()> textEntry_;
    bool multiTouch_ = false;
    bool developer_ = false;
    int activePointer_ = -1;
    Vec2 pointerPosition_;
};

}  // namespace hexolo
