/*
 * Turns queued pointer events and key presses into per-frame state and handler calls. BeginFrame
 * publishes the pending key presses, then passes each queued event through Accept, records its
 * position and hands it to Deliver. That goes to the router when one is set, otherwise to the
 * handlers in order of addition.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace hexolo {

void Input::PressKey(Key k) {
    int code = static_cast<int>(k);
    // A repeated press of a held key adds no new down. Release leaves pendingDown_ alone, so a
    // quick tap between frames still shows as down for one frame.
    if (!held_.count(code)) pendingDown_.insert(code);
    held_.insert(code);
}

void Input::ReleaseKey(Key k) {
    held_.erase(static_cast<int>(k));
}

void Input::AddHandler(PointerHandler* h) {
    if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) handlers_.push_back(h);
}

void Input::RemoveHandler(PointerHandler* h) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), h), handlers_.end());
}

bool Input::Accept(const PointerEvent& e) {
    if (multiTouch_) return true;
    switch (e.Phase) {
        case PointerPhase::Down:
            // A second finger is refused while one is followed; its drags and up then fail the id
            // checks below.
            if (activePointer_ >= 0) return false;
            activePointer_ = e.PointerId;
            return true;
        case PointerPhase::Drag:
            return e.PointerId == activePointer_;
        case PointerPhase::Up:
            if (e.PointerId != activePointer_) return false;
            activePointer_ = -1;
            return true;
    }
    return false;
}

void Input::Deliver(const PointerEvent& e) const {
    if (router_)
        router_(e);
    else
        DeliverToHandlers(e);
}

void Input::DeliverToHandlers(const PointerEvent& e) const {
    // A copy: a handler may add or remove handlers while we walk.
    auto handlers = handlers_;
    for (PointerHandler* h : handlers) {
        // Skips a handler that an earlier one removed during this event.
        if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) continue;
        switch (e.Phase) {
            case PointerPhase::Down:
                h->OnPointerDown(e);
                break;
            case PointerPhase::Drag:
                h->OnPointerDrag(e);
                break;
            case PointerPhase::Up:
                h->OnPointerUp(e);
                break;
        }
    }
}

void Input::BeginFrame() {
    down_ = std::move(pendingDown_);
    pendingDown_.clear();
    // Taken out before the loop, so events queued by a handler wait for the next frame.
    auto events = std::move(queued_);
    queued_.clear();
    for (const PointerEvent& e : events) {
        // Read before Accept, which clears activePointer_ on an up.
        bool wasPressed = PointerPressed();
        if (!Accept(e)) continue;
        if (multiTouch_ || e.Phase != PointerPhase::Up || wasPressed) pointerPosition_ = e.Position;
        Deliver(e);
    }
}

}  // namespace hexolo
