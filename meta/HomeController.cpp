/*
 * Keeps the first live instance as the shared one and clears it on its destruction; showing
 * activates the owner and, if set, the bottom panel.
 */
#include "meta/HomeController.h"

#include "engine/core/Object.h"

namespace hexolo {

HomeController* HomeController::Instance = nullptr;

HomeController::HomeController() {
    if (Instance == nullptr) Instance = this;
}

HomeController::~HomeController() {
    if (Instance == this) Instance = nullptr;
}

void HomeController::Show(int32_t /*game*/) {
    ++CountShow;
    Owner().SetActive(true);
    if (BottomPanel != nullptr) BottomPanel->SetActive(true);
}

}  // namespace hexolo
