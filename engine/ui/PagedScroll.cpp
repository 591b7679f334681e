/*
 * Snaps a horizontal scroll view to whole pages. Start hooks the drag events and arrows, lays the
 * pages out and jumps to the first one to show. A drag records its start time and offset, and its
 * release passes the distance and duration to PageSwipe, whose answer goes to SetPage. SetPage
 * sets the target offset, which Update approaches frame by frame while lerp_ is set.
 */
#include "engine/ui/PagedScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hexolo {

int PageSwipe::TargetPage(int currentPage, int nearestPage, int pageCount, float drag,
                          float elapsed) const {
    int page = nearestPage;
    float d = std::fabs(drag);
    // From page 2, a drag of 150 in 0.2 s goes to page 3 with the default thresholds, even if page
    // 2 is still nearest.
    if (elapsed < FastSwipeThresholdTime && d > FastSwipeThresholdDistance &&
        d < FastSwipeThresholdMaxLimit)
        page = drag > 0 ? currentPage + 1 : currentPage - 1;
    // The inner max keeps the upper bound from dropping below 0 when there are no pages, as
    // std::clamp needs ordered bounds.
    return std::clamp(page, 0, std::max(0, pageCount - 1));
}

ScrollRect* PagedScroll::Scroll() const {
    return Owner().GetComponent<ScrollRect>();
}

float PagedScroll::PageWidth() const {
    ScrollRect* s = Scroll();
    RectTransform* view = s ? s->ViewRect() : nullptr;
    return view ? view->Size().x : 0;
}

void PagedScroll::Start() {
    ScrollRect* s = Scroll();
    if (!s) return;
    s->Inertia = false;
    s->Horizontal = true;
    s->Vertical = false;
    // Listeners check that this component's object still exists: the buttons may outlive it.
    auto alive = Owner().Weak();
    s->OnBeginDrag.AddListener([this, alive] {
        if (!alive.expired()) BeginDrag();
    });
    s->OnEndDrag.AddListener([this, alive] {
        if (!alive.expired()) EndDrag();
    });
    if (PrevButton)
        PrevButton->OnClick.AddListener([this, alive] {
            if (!alive.expired()) PreviousScreen();
        });
    if (NextButton)
        NextButton->OnClick.AddListener([this, alive] {
            if (!alive.expired()) NextScreen();
        });
    // Layout must come first: SetPage does nothing while pageCount_ is 0.
    LayoutPages();
    SetPage(StartingPage, false);
}

void PagedScroll::LayoutPages() {
    ScrollRect* s = Scroll();
    if (!s || !s->Content) return;
    RectTransform* view = s->ViewRect();
    Vec2 pageSize = view ? view->Size() : Vec2{};
    int count = 0;
    for (Object* child : s->Content->Owner().Children()) {
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->Pivot = {0.5f, 0.5f};
        rt->SizeDelta = pageSize;
        // Anchored to the left edge with a centred pivot, pages 400 wide get their centres at 200,
        // 600 and 1000.
        rt->SetAnchoredPosition({pageSize.x * (count + 0.5f), 0});
        ++count;
    }
    pageCount_ = count;
    RectTransform& content = *s->Content;
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot on the left edge, page i is in view at x = -i * width, the offset SetPage and
    // NearestPage work with.
    content.Pivot = {0, 0.5f};
    content.SizeDelta = {pageSize.x * count, pageSize.y};
    // Each layout replaces the limit, so a value set by hand does not last.
    Swipe.FastSwipeThresholdMaxLimit = pageSize.x;
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, pageCount_ - 1));
}

int PagedScroll::NearestPage() const {
    ScrollRect* s = Scroll();
    float w = PageWidth();
    if (!s || w <= 0 || pageCount_ == 0) return 0;
    // With pages 400 wide, x = -650 gives 1.625, which rounds to page 2.
    int page = static_cast<int>(std::lround(-s->ContentPosition().x / w));
    return std::clamp(page, 0, pageCount_ - 1);
}

void PagedScroll::SetPage(int page, bool glide) {
    ScrollRect* s = Scroll();
    if (!s || pageCount_ == 0) return;
    page = std::clamp(page, 0, pageCount_ - 1);
    lerpTo_ = -page * PageWidth();
    if (glide) {
        lerp_ = true;
    } else {
        lerp_ = false;
        s->SetContentPosition({lerpTo_, s->ContentPosition().y});
    }
    // The arrows and the event below follow the target page, so they change when a glide starts,
    // not when it arrives.
    if (PrevButton) PrevButton->Interactable = page > 0;
    if (NextButton) NextButton->Interactable = page < pageCount_ - 1;
    if (page != currentPage_) {
        currentPage_ = page;
        OnPageChanged.Invoke(page);
    }
}

void PagedScroll::Update(float dt) {
    ScrollRect* s = Scroll();
    if (!lerp_ || !s) return;
    Vec2 p = s->ContentPosition();
    // At rate 10 a frame of 0.02 s covers a fifth of what is left. The cap at 1 stops a long frame
    // from overshooting.
    float x = Lerp(p.x, lerpTo_, std::min(1.f, DecelerationRate * dt));
    // Each step covers only a fraction, so the glide is ended by snapping once it is close.
    if (std::fabs(x - lerpTo_) < 0.25f) {
        x = lerpTo_;
        lerp_ = false;
    }
    s->SetContentPosition({x, p.y});
}

void PagedScroll::BeginDrag() {
    ScrollRect* s = Scroll();
    // A running glide would pull the content against the drag.
    lerp_ = false;
    timeStamp_ = GetWorld().Time();
    startPosition_ = s ? s->ContentPosition().x : 0;
}

void PagedScroll::EndDrag() {
    ScrollRect* s = Scroll();
    if (!s) return;
    // Content dragged left lowers x, which makes the drag positive and means the next page.
    float drag = startPosition_ - s->ContentPosition().x;
    float elapsed = static_cast<float>(GetWorld().Time() - timeStamp_);
    SetPage(Swipe.TargetPage(currentPage_, NearestPage(), pageCount_, drag, elapsed));
}

}  // namespace hexolo
