#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/rating/ReviewService.h"

namespace hexolo {

class UrlOpener;

// The desktop's review flow: there is no store, so reviewing opens the project's page in the
// browser. Preparing always succeeds; launching answers whether the browser took the page.
class BrowserReviewService : public ReviewService {
  public:
    BrowserReviewService(UrlOpener& browser, std::string projectPage);

    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool)> done) override;
    void OpenStorePage() override;
    void Poll() override;

    const std::string& ProjectPage() const { return projectPage_; }

  private:
    bool Open();

    UrlOpener& browser_;
    std::string projectPage_;
    int prepared_ = 0;
    std::vector<std::function<void()>> answers_;
};

}  // namespace hexolo
