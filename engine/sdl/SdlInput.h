#pragma once

#include <SDL.h>

#include <functional>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace hexolo {

class World;

// SDL events to the engine: mouse and touch become the one pointer (mouse events SDL makes up
// from touches are dropped, the touch itself counts), in the world's screen pixels with y up
// from the bottom; keys go to Input::PressKey/ReleaseKey; typed text goes to the text sink.
class SdlInput {
  public:
    // Where typed text goes (the focused input field); none drops it.
    void SetTextSink(std::function<void(std::string_view)> sink) { textSink_ = std::move(sink); }

    // `windowWidth` and `windowHeight` are the window's size in the units of mouse coordinates
    // (SDL_GetWindowSize). Returns true for events it used.
    bool Handle(const SDL_Event& event, World& world, int windowWidth, int windowHeight);
    bool QuitRequested() const { return quit_; }

    static Key KeyFromSdl(SDL_Keycode key);

  private:
    void Pointer(World& world, PointerPhase phase, Vec2 windowFraction, int id);
    int FingerSlot(SDL_FingerID finger, bool add);

    std::function<void(std::string_view)> textSink_;
    std::vector<SDL_FingerID> fingers_;  // pointer id = slot + 1; the mouse is 0
    bool mouseDown_ = false;
    bool quit_ = false;
};

}  // namespace hexolo
