#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace hexolo {

class World;
class Object;
class CanvasGroup;
class Text;

// A message for the player on a band near the top of the screen: each one fades in, stays a few
// seconds and fades out, then the next waiting one follows. Presses pass through it.
class MessageBanner : public Component {
  public:
    static constexpr float FadeTime = 0.25f;
    static constexpr float ShowTime = 4.f;

    CanvasGroup* Group = nullptr;
    Text* Label = nullptr;

    // Waits behind the message on screen; a text already waiting is not added twice.
    void Show(std::string message);
    // The message on screen now; empty when none is.
    const std::string& Current() const { return current_; }
    void Update(float dt) override;

    // The band with its label, at the top of `canvas`; put it last so it draws over the screens.
    static MessageBanner* Build(World& world, Object* canvas);

  private:
    void Next();

    std::deque<std::string> waiting_;
    std::string current_;
    float shownFor_ = 0;
};

}  // namespace hexolo
