#include "meta/wheel/WheelSpinController.h"

namespace hexolo {

WheelSpinController* WheelSpinController::Instance = nullptr;

WheelSpinController::WheelSpinController() {
    if (Instance == nullptr) Instance = this;
}

WheelSpinController::~WheelSpinController() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hexolo
