#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace hexolo {

class CanvasGroup;
class Object;

// The fade every screen and pop-up shares. Show() activates the panel and its canvas group and
// fades the alpha from where it is to 1 over TimeShowPopup (linear), ChangeAlpha being the step
// handler and DoneShow the completion. Hide(action): alpha 0 at once, and one frame later the
// action runs and the panel is deactivated. Hide() without an action fades to 0 first and
// DoneHide deactivates. The blocker Che (optional, a full-screen raycast target) is shown for
// as long as a hide is under way. Screens override the hooks and call the base. Show() during a
// hide cancels it (a pending action is dropped: the panel is wanted on screen).
class Panel : public Component {
  public:
    float TimeShowPopup = 0.2f;
    Object* Che = nullptr;

    // The canvas group on this object, added on first use.
    CanvasGroup& Group();

    virtual void Show();
    virtual void Hide(std::function<void()> actionDone = {});
    virtual void ChangeAlpha(float value);
    virtual void DoneShow();
    virtual void DoneHide();

    bool IsHiding() const { return hiding_; }

  private:
    void SetChe(bool on);
    void StopFade();

    bool hiding_ = false;
};

}  // namespace hexolo
