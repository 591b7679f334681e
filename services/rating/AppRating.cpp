#include "services/rating/AppRating.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "services/ads/PluginController.h"

namespace hexolo {

AppRating* AppRating::Instance = nullptr;

AppRating::AppRating(std::unique_ptr<ReviewService> review) : review_(std::move(review)) {
    if (Instance == nullptr) Instance = this;
}

AppRating::~AppRating() {
    if (Instance == this) Instance = nullptr;
}

void AppRating::Start() {
    PrepareReview(false);
}

void AppRating::Update(float /*dt*/) {
    if (review_ != nullptr) review_->Poll();
}

void AppRating::PrepareReview(bool fallback) {
    if (review_ == nullptr) return;
    const uint64_t id = ++preparations_;
    preparation_ = id;
    // The service answers from Poll, which only this component calls: `this` is alive then.
    review_->RequestReviewFlow([this, id, fallback](std::optional<ReviewInfo> info) {
        if (id != preparation_) return;
        preparation_ = 0;
        if (info) {
            reviewInfo_ = std::move(info);
            if (fallback) LaunchReview();
            return;
        }
        Log::Info("rating: the review flow is not available");
        if (fallback) review_->OpenStorePage();
    });
}

void AppRating::LaunchReview() {
    if (review_ == nullptr) return;
    if (!reviewInfo_) {
        // A preparation still running is dropped: this one falls back on the store page.
        preparation_ = 0;
        PrepareReview(true);
        return;
    }
    review_->LaunchReviewFlow(*reviewInfo_, [this](bool launched) {
        // Each launch needs a preparation of its own.
        reviewInfo_.reset();
        if (!launched) review_->OpenStorePage();
    });
}

bool AppRating::Shown() const {
    return Group != nullptr && Group->Owner().ActiveSelf();
}

void AppRating::Show() {
    ++CountShow;
    if (Group == nullptr) return;
    Group->Owner().SetActive(true);
    FadeTo(1, false);
}

void AppRating::OnButtonYes() {
    // The review flow (on the desktop: the browser) takes the player away; their return is no
    // break.
    if (PluginController::Instance != nullptr) PluginController::Instance->IsRateApp = true;
    LaunchReview();
    FadeTo(0, true);
}

void AppRating::OnButtonNo() {
    FadeTo(0, true);
}

void AppRating::FadeTo(float alpha, bool hideAfter) {
    if (Group == nullptr) return;
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(static_cast<const Component*>(this));
    CanvasGroup* group = Group;
    // Bound to the prompt's object: the fade ends with it.
    Tween& fade = tweens.Value(
        static_cast<const void*>(static_cast<const Component*>(this)), group->Alpha, alpha,
        TimeShowPopup, [group](float a) { group->Alpha = a; }, &group->Owner());
    if (hideAfter) fade.OnComplete([group] { group->Owner().SetActive(false); });
}

}  // namespace hexolo
