#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hexolo {

class CanvasGroup;
class Object;

// The fades the in-level notices share: in from the current alpha, and out from 1 after an
// optional pause, then one frame later the remembered action runs and the notice deactivates.
// The optional blocker Che swallows input while a notice fades out.
class NoticePanel : public Component {
  public:
    CanvasGroup* Group = nullptr;
    Object* Che = nullptr;
    std::function<void()> actionDoneHide;

    // Active and not fading out: the notice waits for the player.
    bool IsWaiting() const;

  protected:
    // Activates the notice and fades alpha from its current value to 1; then `onDone`, if any.
    void FadeIn(float duration, std::function<void()> onDone = {});
    // Remembers `actionDone`, then alpha 1 -> 0 over `duration` after `delay`; DoneHide follows.
    void FadeOut(std::function<void()> actionDone, float delay, float duration);
    // Remembers `actionDone`, alpha 0 at once; one frame later DoneHide's steps as after a fade.
    void HideAtOnce(std::function<void()> actionDone);
    // One frame after the fade: the action, then AfterHide, then the notice deactivates.
    virtual void AfterHide() {}

  private:
    void StopFades();
    void DoneHide();
    Routine HideNextFrame();

    bool hiding_ = false;
};

}  // namespace hexolo
