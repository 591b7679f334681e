/*
 * Shows queued messages one at a time on a band. Show adds to the queue and starts it when idle,
 * Update times the current message, and Next moves on or hides the band. An empty `current_` is
 * what marks the banner as idle.
 */
#include "look/MessageBanner.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"

namespace hexolo {

void MessageBanner::Show(std::string message) {
    // An empty text is dropped because it would look like the idle state.
    if (message.empty() || message == current_) return;
    if (std::find(waiting_.begin(), waiting_.end(), message) != waiting_.end()) return;
    waiting_.push_back(std::move(message));
    if (current_.empty()) Next();
}

void MessageBanner::Next() {
    current_.clear();
    shownFor_ = 0;
    if (waiting_.empty()) {
        if (Group != nullptr) Group->Owner().SetActive(false);
        return;
    }
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    if (Label != nullptr) Label->SetText(current_);
    if (Group != nullptr) {
        // The band may still hold the alpha of the previous message's last frame, so it is cleared
        // before the new text appears.
        Group->Alpha = 0;
        Group->Owner().SetActive(true);
    }
}

void MessageBanner::Update(float dt) {
    if (current_.empty()) return;
    shownFor_ += dt;
    // 4 seconds plus two fades of 0.25 make 4.5.
    const float total = ShowTime + 2 * FadeTime;
    if (shownFor_ >= total) {
        Next();
        return;
    }
    // The nearer end sets the opacity: 0.125 seconds after the start or before the end gives 0.5.
    if (Group != nullptr)
        Group->Alpha = std::clamp(std::min(shownFor_, total - shownFor_) / FadeTime, 0.f, 1.f);
}

MessageBanner* MessageBanner::Build(World& world, Object* canvas) {
    namespace W = Widgets;
    // The component stays on an object that is always active; only the band comes and goes.
    auto* banner = W::Full(world, "MessageBanner", canvas)->Owner().AddComponent<MessageBanner>();
    RectTransform* band =
        W::Rect(world, "Band", &banner->Owner(), Look::kTop, {1000, 180}, {0, -260});
    W::AddImage(band, Look::kPanel.WithAlpha(0.95f));
    banner->Group = band->Owner().AddComponent<CanvasGroup>();
    banner->Group->Interactable = false;
    banner->Group->BlocksRaycasts = false;
    banner->Group->Alpha = 0;
    RectTransform* inside = W::Rect(world, "Text", &band->Owner(), Look::kCentre, {940, 160});
    banner->Label = W::AddText(inside, "", Look::kCaptionSize);
    band->Owner().SetActive(false);
    return banner;
}

}  // namespace hexolo
