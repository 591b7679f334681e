#pragma once

#include <string>

#include "engine/ui/Panel.h"

namespace hexolo {

class Text;

// A short message to the player that fades away by itself after ShowTime seconds.
class PopupNotification : public Panel {
  public:
    static constexpr float ShowTime = 2.5f;

    static PopupNotification* Instance;

    Text* TextContent = nullptr;

    PopupNotification();
    ~PopupNotification() override;

    void Show(const std::string& content);
    void Update(float dt) override;

    float TimeShown() const { return timeShown_; }

  private:
    using Panel::Show;
    float timeShown_ = 0;
};

}  // namespace hexolo
