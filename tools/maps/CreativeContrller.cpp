/*
 * Keeps the hand on the pointer once a first press has shown it, and swaps its two looks for
 * ClickTime through a routine that each new press restarts.
 */
#include "tools/maps/CreativeContrller.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hexolo {

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void CreativeContrller::Update(float /*dt*/) {
    const Input& input = GetWorld().GetInput();
    const bool pressed = input.PointerPressed();
    if (Hand != nullptr && Canvas != nullptr && (pressed || Hand->Owner().ActiveSelf())) {
        // Screen pixels to canvas units, measured from the screen's centre.
        const float scale = Canvas->ScaleFactor();
        const Vec2 at = input.PointerPosition() * (1.f / scale) - Canvas->Size() * 0.5f;
        Hand->SetAnchoredPosition(at);
        Hand->Owner().SetActive(true);
    }
    // Only the frame where a press begins counts, as wasPressed_ holds the frame before. The
    // running ShowClick is stopped first, or its swap back would cut the new pressed look short.
    if (pressed && !wasPressed_) {
        StopAllRoutines();
        StartRoutine(ShowClick());
    }
    wasPressed_ = pressed;
}

Routine CreativeContrller::ShowClick() {
    SetShown(Click, true);
    SetShown(Normal, false);
    co_await WaitSeconds(ClickTime);
    SetShown(Normal, true);
    SetShown(Click, false);
}

}  // namespace hexolo
