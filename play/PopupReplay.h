#pragma once

#include "play/NoticePanel.h"

namespace hexolo {

// The replay confirmation. For now only its showing and closing.
class PopupReplay : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.2f;

    void Show() { FadeIn(FadeTime); }
    void OnButtonClose() { FadeOut({}, 0, FadeTime); }
};

}  // namespace hexolo
