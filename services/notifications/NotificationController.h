#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// Reminder notifications. Until the platform's notifications are wired in, a permission request
// is only counted.
class NotificationController : public Component {
  public:
    static NotificationController* Instance;

    int32_t CountRequestAuth = 0;

    NotificationController();
    ~NotificationController() override;

    void RequestAuthNoti() { ++CountRequestAuth; }
};

}  // namespace hexolo
