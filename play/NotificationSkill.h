#pragma once

#include <cstdint>

#include "play/NoticePanel.h"

namespace hexolo {

// The hint shown while a booster mode waits for its target. For now only showing and hiding.
class NotificationSkill : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.2f;

    int32_t Id = 0;

    void Show(int32_t id) {
        Id = id;
        FadeIn(FadeTime);
    }
    void Hide(std::function<void()> actionDone) { FadeOut(std::move(actionDone), 0, FadeTime); }
};

}  // namespace hexolo
