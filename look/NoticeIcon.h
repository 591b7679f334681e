#pragma once

#include "engine/core/Component.h"

namespace hexolo {

// The pulsing badge on home-screen buttons: while shown it waits a random 1 to 2 s, grows to
// 1.2 times its size and back, and again; it skips the pulse while a popup covers it.
class NoticeIcon : public Component {
  public:
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseTime = 0.2f;
    static constexpr float MinWait = 1.f;
    static constexpr float MaxWait = 2.f;

    void Show();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void StopPulse();
    Routine Pulse();
};

}  // namespace hexolo
