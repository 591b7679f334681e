#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "services/rating/ReviewService.h"

namespace hexolo {

class CanvasGroup;

// The one-time rating prompt and its hand-over to the store's review flow. The review
// information is prepared at start; "yes" marks the coming return to the foreground as no break
// (the player was rating), launches the flow (preparing again first, with the store page as the
// fall-back, when nothing is held) and fades the prompt out. The component stays active for the
// whole run, so the flow's answers arrive while the prompt is hidden; only Group shows and hides.
class AppRating : public Component {
  public:
    static AppRating* Instance;

    // Scene values: the prompt's layer (may be null) and its fade time.
    CanvasGroup* Group = nullptr;
    float TimeShowPopup = 0.3f;

    int32_t CountShow = 0;

    // Without a review service the prompt shows and hides, and reviewing does nothing.
    explicit AppRating(std::unique_ptr<ReviewService> review = nullptr);
    ~AppRating() override;

    // Prepares the review flow.
    void Start() override;
    void Update(float dt) override;

    void Show();
    void OnButtonYes();
    void OnButtonNo();

    bool Shown() const;
    bool HasReviewInfo() const { return reviewInfo_.has_value(); }
    bool Preparing() const { return preparation_ != 0; }
    ReviewService* Review() const { return review_.get(); }

  private:
    // Asks for review information; with `fallback`, a failure opens the store page and a success
    // launches the flow.
    void PrepareReview(bool fallback);
    void LaunchReview();
    void FadeTo(float alpha, bool hideAfter);

    std::unique_ptr<ReviewService> review_;
    std::optional<ReviewInfo> reviewInfo_;
    // The preparation under way (0: none); the answer of one that was stopped is ignored.
    uint64_t preparation_ = 0;
    uint64_t preparations_ = 0;
};

}  // namespace hexolo
