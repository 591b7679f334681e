/*
 * Writes the goal text and chains the notice's steps from Show, each started by the end of the one
 * before.
 */
#include "play/notices/NotificationTarget.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"

namespace hexolo {

void NotificationTarget::Show(int32_t Level, int32_t Target) {
    if (TextTarget != nullptr)
        TextTarget->SetText("<size=40>Level " + std::to_string(Level) +
                            "</size>\nGOAL <color=#CB953Cff>" + std::to_string(Target) +
                            "</color>");
    // Tween time adds up to 0.3 + 1 + 0.3 = 1.6, plus one frame, before ShowCanvas.
    FadeIn(FadeTime, [this] {
        Hide([] {
            if (GameController::Instance != nullptr) GameController::Instance->ShowCanvas();
        });
    });
}

// HideAtOnce stops a fade-in before its callback can start Hide, and overwrites the action of a
// Hide already begun, so neither reaches ShowCanvas.
void NotificationTarget::Cancel() {
    if (Owner().ActiveSelf()) HideAtOnce({});
}

void NotificationTarget::Hide(std::function<void()> actionDone) {
    FadeOut(std::move(actionDone), HoldTime, FadeTime);
}

}  // namespace hexolo
