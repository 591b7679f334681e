#pragma once

#include <functional>
#include <optional>
#include <string>

namespace hexolo {

// What a prepared review flow hands back; needed to launch it, and good for one launch.
struct ReviewInfo {
    std::string Id;
};

// The store's in-app review flow. An Android build uses the store's review manager; the desktop's
// opens the project's page in the browser (BrowserReviewService). Answers arrive through the
// callbacks, always from Poll() on the frame loop (never inside the call that asked), so a
// caller that owns the service can keep `this` in them.
class ReviewService {
  public:
    virtual ~ReviewService() = default;
    // Asks for the review information; nothing when the flow is not available.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) = 0;
    // Shows the review flow; the answer says whether it could be shown.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool)> done) = 0;
    // The app's own page of the store, instead of the flow.
    virtual void OpenStorePage() = 0;
    // Delivers the answers that have come in.
    virtual void Poll() = 0;
};

}  // namespace hexolo
