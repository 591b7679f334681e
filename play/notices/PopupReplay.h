#pragma once

#include <string>

#include "play/notices/NoticePanel.h"

namespace hexolo {

class Image;

// The replay confirmation: replaying costs a heart, so with none left the confirm button looks
// inactive and opens the heart offer instead.
class PopupReplay : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.2f;

    Image* ButtonReplay = nullptr;
    std::string ButtonActive;  // sprite names
    std::string ButtonUnactive;

    void Update(float dt) override;

    void Show() { FadeIn(FadeTime); }
    void OnButtonReplay();
    void OnButtonClose();
    // With an action: gone at once, the action one frame later. Without: a fade out.
    void Hide(std::function<void()> actionDone);
};

}  // namespace hexolo
