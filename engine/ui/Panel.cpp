/*
 * Fades a panel through its canvas group with tweens owned by the panel. Show and Hide both cancel
 * the running tween first, so two fades never compete for the alpha and a cancelled one does not
 * complete. They share hiding_, which Hide sets and Show or DoneHide clears.
 */
#include "engine/ui/Panel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace hexolo {

CanvasGroup& Panel::Group() {
    CanvasGroup* g = Owner().GetComponent<CanvasGroup>();
    return g ? *g : *Owner().AddComponent<CanvasGroup>();
}

void Panel::StopFade() {
    GetWorld().Tweens().Cancel(static_cast<const Component*>(this));
}

void Panel::SetChe(bool on) {
    if (Che) Che->SetActive(on);
}

void Panel::Show() {
    StopFade();
    // The cancelled hide will not reach DoneHide, so its flag and blocker are cleared here.
    if (hiding_) {
        hiding_ = false;
        SetChe(false);
    }
    Owner().SetActive(true);
    CanvasGroup& g = Group();
    g.SetEnabled(true);
    GetWorld()
        .Tweens()
        .Value(this, g.Alpha, 1, TimeShowPopup, [this](float v) { ChangeAlpha(v); })
        .OnComplete([this] { DoneShow(); });
}

void Panel::Hide(std::function<void()> actionDone) {
    StopFade();
    hiding_ = true;
    SetChe(true);
    if (actionDone) {
        ChangeAlpha(0);
        // An empty tween completes on the next frame, whether or not the panel is active.
        GetWorld()
            .Tweens()
            .Value(this, 0, 0, 0, [](float) {})
            .OnComplete([this, action = std::move(actionDone)] {
                action();
                // The action may have shown this panel again; then it stays.
                if (hiding_) DoneHide();
            });
        return;
    }
    GetWorld()
        .Tweens()
        .Value(this, Group().Alpha, 0, TimeShowPopup, [this](float v) { ChangeAlpha(v); })
        .OnComplete([this] { DoneHide(); });
}

void Panel::ChangeAlpha(float value) {
    Group().Alpha = value;
}

void Panel::DoneShow() {}

void Panel::DoneHide() {
    // An override that leaves out the base call would keep the panel active, marked as hiding,
    // with Che still shown.
    hiding_ = false;
    SetChe(false);
    Owner().SetActive(false);
}

}  // namespace hexolo
