#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"

namespace hexolo {

class Button;
class ScrollRect;

// What a release decides for a paged carousel: a short quick swipe turns one page, anything
// else settles on the nearest page.
struct PageSwipe {
    float FastSwipeThresholdTime = 0.3f;      // seconds
    float FastSwipeThresholdDistance = 100;   // reference units
    float FastSwipeThresholdMaxLimit = 1080;  // the largest drag that still counts: a page

    // `drag` = start position - end position of the content along the scroll axis.
    // Returns the page to go to, within [0, pageCount).
    int TargetPage(int currentPage, int nearestPage, int pageCount, float drag,
                   float elapsed) const;
};

// Turns a horizontal ScrollRect on the same object into a paged carousel: every child of the
// content is one page the size of the view, laid side by side; a release glides to a page
// (fast swipe or nearest), the optional arrows turn pages. The scroll view's own inertia is
// switched off.
class PagedScroll : public Component {
  public:
    int StartingPage = 0;
    PageSwipe Swipe;
    float DecelerationRate = 10;  // glide: fraction of the remaining distance per second x rate
    Button* PrevButton = nullptr;
    Button* NextButton = nullptr;

    UiEvent<int> OnPageChanged;

    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }
    bool IsGliding() const { return lerp_; }
    // Lays the pages out again (after adding or removing pages).
    void LayoutPages();
    // Goes to the page, gliding or at once.
    void SetPage(int page, bool glide = true);
    void NextScreen() { SetPage(currentPage_ + 1); }
    void PreviousScreen() { SetPage(currentPage_ - 1); }
    int NearestPage() const;

    void Start() override;
    void Update(float dt) override;

  private:
    ScrollRect* Scroll() const;
    float PageWidth() const;
    void BeginDrag();
    void EndDrag();

    int pageCount_ = 0;
    int currentPage_ = 0;
    bool lerp_ = false;
    float lerpTo_ = 0;
    double timeStamp_ = 0;
    float startPosition_ = 0;
};

}  // namespace hexolo
