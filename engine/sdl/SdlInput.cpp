/*
 * Turns SDL events into the world's own input: pointer phases, key presses and text. Handle sorts
 * the events by type and reports whether it used each one; mouse and touch both go through Pointer
 * as fractions of the window, so they end up in the same screen coordinates. mouseDown_ and
 * fingers_ carry state from one event to the next, so events must be passed in the order they
 * arrive.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>

#include "engine/core/World.h"

namespace hexolo {

Key SdlInput::KeyFromSdl(SDL_Keycode key) {
    // Letters and digits pass through by value, so Key must use SDL's codes for them.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<Key>(key);
    // Counts on F1 to F12 being consecutive in both enums: F3 becomes Key::F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

void SdlInput::Pointer(World& world, PointerPhase phase, Vec2 f, int id) {
    // Clamping keeps a drag that leaves the window on its edge.
    f = {std::clamp(f.x, 0.f, 1.f), std::clamp(f.y, 0.f, 1.f)};
    // y is turned to count up from the bottom: (0.25, 0.25) on an 800 by 600 screen gives (200,
    // 450).
    Vec2 screen{f.x * static_cast<float>(world.ScreenWidth()),
                (1.f - f.y) * static_cast<float>(world.ScreenHeight())};
    world.GetInput().QueuePointer({phase, screen, id});
}

// A finger keeps its slot while it is down. Lifted fingers leave -1 for reuse rather than being
// erased, which would shift the others' slots.
int SdlInput::FingerSlot(SDL_FingerID finger, bool add) {
    auto it = std::find(fingers_.begin(), fingers_.end(), finger);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
    if (!add) return -1;
    auto freeSlot = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID(-1));
    if (freeSlot != fingers_.end()) {
        *freeSlot = finger;
        return static_cast<int>(freeSlot - fingers_.begin());
    }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

bool SdlInput::Handle(const SDL_Event& e, World& world, int windowWidth, int windowHeight) {
    auto windowFraction = [&](int x, int y) {
        return Vec2{static_cast<float>(x) / static_cast<float>(std::max(1, windowWidth)),
                    static_cast<float>(y) / static_cast<float>(std::max(1, windowHeight))};
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; those are skipped so that a touch is not
            // counted twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (!down && !mouseDown_) return false;
            mouseDown_ = down;
            Pointer(world, down ? PointerPhase::Down : PointerPhase::Up,
                    windowFraction(e.button.x, e.button.y), 0);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Without a held button there is nothing to drag, so plain hovering is ignored.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            Pointer(world, PointerPhase::Drag, windowFraction(e.motion.x, e.motion.y), 0);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Drag;
            // Fingers start at id 1 because the mouse has 0; the slot is freed only after the Up
            // is queued.
            Pointer(world, phase, {e.tfinger.x, e.tfinger.y}, slot + 1);
            if (phase == PointerPhase::Up) fingers_[slot] = SDL_FingerID(-1);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyFromSdl(e.key.keysym.sym);
            if (key == Key::Unknown) return false;
            // An auto-repeated key down counts as handled but does not press the key again.
            if (e.type == SDL_KEYUP)
                world.GetInput().ReleaseKey(key);
            else if (!e.key.repeat)
                world.GetInput().PressKey(key);
            return true;
        }
        case SDL_TEXTINPUT:
            if (textSink_) textSink_(e.text.text);
            return textSink_ != nullptr;
        default:
            return false;
    }
}

}  // namespace hexolo
