#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/notices/NoticePanel.h"

namespace hexolo {

class Image;
class Text;

// The hint shown while the hammer or swap mode waits for its target; closing it leaves the
// mode without spending anything.
class NotificationSkill : public NoticePanel {
  public:
    static constexpr float FadeTime = 0.2f;

    int32_t Id = 0;
    Image* ImageIcon = nullptr;
    Text* TextTitle = nullptr;
    Text* TextDescription = nullptr;
    std::vector<std::string> SpritesIcon;  // hammer, swap, refresh

    void Show(int32_t id);
    void Hide(std::function<void()> actionDone) { FadeOut(std::move(actionDone), 0, FadeTime); }
    void OnButtonClose();
};

}  // namespace hexolo
