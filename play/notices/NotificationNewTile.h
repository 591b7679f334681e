#pragma once

#include <cstdint>
#include <vector>

#include "play/notices/NoticePanel.h"

namespace hexolo {

class Text;
class Object;

// The announcement of a new obstacle tile. The level loads underneath while it shows.
class NotificationNewTile : public NoticePanel {
  public:
    static constexpr int32_t TypeWood = 0;
    static constexpr int32_t TypeIce = 1;
    static constexpr float FadeTime = 0.3f;

    Text* TextTitle = nullptr;
    Text* TextDescription = nullptr;
    std::vector<Object*> ObjectIcons;  // by tile type

    void Show(int32_t TypeTile);
    void Hide(std::function<void()> actionDone) { FadeOut(std::move(actionDone), 0, FadeTime); }
    void OnButtonContinue() { Hide({}); }
};

}  // namespace hexolo
