#pragma once

#include <string>

namespace hexolo {

// Puts a notification on the desktop now. Called on the notifications' own thread only.
class NotificationPresenter {
  public:
    virtual ~NotificationPresenter() = default;
    // Whether a notification service answers.
    virtual bool Available() = 0;
    // False when the notification could not be shown.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace hexolo
