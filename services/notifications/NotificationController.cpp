#include "services/notifications/NotificationController.h"

namespace hexolo {

NotificationController* NotificationController::Instance = nullptr;

NotificationController::NotificationController() {
    if (Instance == nullptr) Instance = this;
}

NotificationController::~NotificationController() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hexolo
