#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/notices/NoticePanel.h"

namespace hexolo {

class Text;
class Image;

// The announcement of a booster on the first visit to the level that unlocks it. The level
// load waits for it: closing it loads the level.
class NotificationNewBooster : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.3f;

    Image* ImageIcon = nullptr;
    Text* TextLevel = nullptr;
    Text* TextTitle = nullptr;
    Text* TextDescription = nullptr;
    std::vector<std::string> SpritesIcon;  // hammer, swap, refresh

    void Show(int32_t Level);
    void Hide(std::function<void()> actionDone);
    void OnButtonContinue() { Hide({}); }

  protected:
    void AfterHide() override;
};

}  // namespace hexolo
