/*
 * Runs a notice's fades and the hand-over that ends them. Every fade or instant hide first cancels
 * the one before it, so at most one hide is pending. Each way out ends in DoneHide, and hiding_
 * keeps IsWaiting false until the stored action and AfterHide have run.
 */
#include "play/notices/NoticePanel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace hexolo {

bool NoticePanel::IsWaiting() const {
    return Owner().ActiveInHierarchy() && !hiding_;
}

// Stopping the routines also drops a hide still waiting for its next frame, so its action and
// AfterHide do not run.
void NoticePanel::StopFades() {
    StopAllRoutines();
    if (Group != nullptr) GetWorld().Tweens().Cancel(static_cast<HasAlpha*>(Group));
}

void NoticePanel::FadeIn(float duration, std::function<void()> onDone) {
    StopFades();
    hiding_ = false;
    Owner().SetActive(true);
    if (Group == nullptr) {
        if (onDone) onDone();
        return;
    }
    Tween& fade = GetWorld().Tweens().Alpha(Group, 1, duration);
    if (onDone) fade.OnComplete(std::move(onDone));
}

void NoticePanel::FadeOut(std::function<void()> actionDone, float delay, float duration) {
    StopFades();
    hiding_ = true;
    actionDoneHide = std::move(actionDone);
    if (Che != nullptr) Che->SetActive(true);
    if (Group == nullptr) {
        DoneHide();
        return;
    }
    Group->Alpha = 1;
    GetWorld().Tweens().Alpha(Group, 0, duration).SetDelay(delay).OnComplete([this] {
        DoneHide();
    });
}

void NoticePanel::HideAtOnce(std::function<void()> actionDone) {
    StopFades();
    hiding_ = true;
    actionDoneHide = std::move(actionDone);
    if (Group != nullptr) Group->Alpha = 0;
    DoneHide();
}

void NoticePanel::DoneHide() {
    StartRoutine(HideNextFrame());
}

Routine NoticePanel::HideNextFrame() {
    co_await NextFrame();
    auto action = std::move(actionDoneHide);
    // A moved-from std::function has an unspecified state, hence the reset; doing it before the
    // call keeps an action that the call itself stores.
    actionDoneHide = nullptr;
    if (action) action();
    AfterHide();
    if (Che != nullptr) Che->SetActive(false);
    hiding_ = false;
    Owner().SetActive(false);
}

}  // namespace hexolo
