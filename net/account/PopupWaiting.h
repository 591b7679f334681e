#pragma once

#include "engine/ui/Panel.h"

namespace hexolo {

class Object;

// A blocking overlay with a spinner while a rename or avatar change waits for the server; it
// hides itself after TimeHide seconds, so a lost reply never keeps the player waiting.
class PopupWaiting : public Panel {
  public:
    static constexpr float FadeTime = 0.2f;

    static PopupWaiting* Instance;

    Object* ImageRotate = nullptr;
    float SpeedRotate = 180.f;  // degrees per second, clockwise
    float TimeHide = 10.f;      // seconds
    float TimePlus = 0.f;       // shown so far

    PopupWaiting();
    ~PopupWaiting() override;

    // Fades in from nothing and restarts the time shown.
    void Show() override;
    // Fades out when shown.
    void Hide(std::function<void()> actionDone = {}) override;
    void Update(float dt) override;
};

}  // namespace hexolo
