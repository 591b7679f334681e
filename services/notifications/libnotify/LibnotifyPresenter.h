#pragma once

#include <string>

#include "services/notifications/NotificationPresenter.h"

namespace hexolo {

// Notifications through the desktop's notification service (libnotify over the session bus).
// Only the windowed game links it; the headless build and the tests never do.
class LibnotifyPresenter : public NotificationPresenter {
  public:
    ~LibnotifyPresenter() override;

    bool Available() override;
    bool Show(const std::string& title, const std::string& text) override;

  private:
    bool initialised_ = false;
    bool probed_ = false;
    bool available_ = false;
};

}  // namespace hexolo
