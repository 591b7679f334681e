/*
 * Keeps Instance on the first controller built; destroying that one resets it to null, even if
 * others remain.
 */
#include "meta/BottomPanelController.h"

namespace hexolo {

BottomPanelController* BottomPanelController::Instance = nullptr;

BottomPanelController::BottomPanelController() {
    if (Instance == nullptr) Instance = this;
}

BottomPanelController::~BottomPanelController() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hexolo
