#pragma once

#include <cstdint>

#include "play/notices/NoticePanel.h"

namespace hexolo {

class Text;

// The goal notice at level start: the level number and the target score. It hides by itself
// and then shows the in-game screen.
class NotificationTarget : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.3f;
    static constexpr float HoldTime = 1.f;

    Text* TextTarget = nullptr;

    void Show(int32_t Level, int32_t Target);
    void Hide(std::function<void()> actionDone);
    // Goes at once, without handing over to the level screen (a load that failed).
    void Cancel();
};

}  // namespace hexolo
