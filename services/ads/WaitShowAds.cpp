/*
 * Counts a break down, starts the panel's hide at zero, and passes control to PluginController
 * when the hide is done.
 */
#include "services/ads/WaitShowAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/ads/PluginController.h"

namespace hexolo {

WaitShowAds* WaitShowAds::Instance = nullptr;

WaitShowAds::WaitShowAds() {
    if (Instance == nullptr) Instance = this;
}

WaitShowAds::~WaitShowAds() {
    if (Instance == this) Instance = nullptr;
}

void WaitShowAds::Show() {
    onShow_ = true;
    TimeCount = TimeShowAds;
    ShowCount();
    Panel::Show();
}

void WaitShowAds::Update(float dt) {
    // Zero means idle, so the hide below starts once per Show.
    if (TimeCount <= 0) return;
    TimeCount -= dt;
    ShowCount();
    if (TimeCount > 0) return;
    TimeCount = 0;
    Group().Alpha = 1;
    Panel::Hide();
}

void WaitShowAds::ShowCount() {
    // Rounds up: 1.2 s left reads 2, and 0 appears only at the end.
    if (TextCount != nullptr)
        TextCount->SetText(std::to_string(static_cast<int>(std::ceil(std::max(TimeCount, 0.f)))));
}

void WaitShowAds::DoneHide() {
    Panel::DoneHide();
    // Cleared before the handover, so the controller no longer sees the overlay as on show.
    onShow_ = false;
    if (PluginController::Instance != nullptr) PluginController::Instance->OnBreakOverlayDone();
}

}  // namespace hexolo
