/*
 * Stands in for a store's review flow by opening a web page. Requests and launches queue their
 * answers in answers_, and Poll delivers them later, so no callback runs inside the call that
 * asked.
 */
#include "services/rating/BrowserReviewService.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"

namespace hexolo {

BrowserReviewService::BrowserReviewService(UrlOpener& browser, std::string projectPage)
    : browser_(browser), projectPage_(std::move(projectPage)) {}

void BrowserReviewService::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) {
    ReviewInfo info{"desktop-review-" + std::to_string(++prepared_)};
    answers_.push_back([done = std::move(done), info] { done(info); });
}

void BrowserReviewService::LaunchReviewFlow(const ReviewInfo& /*info*/,
                                            std::function<void(bool)> done) {
    // The browser is asked at once; only the result waits for Poll.
    const bool opened = Open();
    answers_.push_back([done = std::move(done), opened] { done(opened); });
}

void BrowserReviewService::OpenStorePage() {
    Open();
}

bool BrowserReviewService::Open() {
    if (projectPage_.empty()) {
        Log::Error("rating: no project page is set");
        return false;
    }
    return browser_.Open(projectPage_);
}

void BrowserReviewService::Poll() {
    // An answer may ask for more (a new preparation); those wait for the next Poll.
    std::vector<std::function<void()>> ready = std::move(answers_);
    // Emptied before the loop so that a callback that asks again appends here and not to the list
    // being walked.
    answers_.clear();
    for (const auto& answer : ready) answer();
}

}  // namespace hexolo
