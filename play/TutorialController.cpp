/*
 * Lays dots on the straight line between two objects and switches their shared holder on and off.
 * A new path replaces the old one, whose dots are tracked in a list, and hiding keeps the dots for
 * a later show.
 */
#include "play/TutorialController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo {

TutorialController* TutorialController::Instance = nullptr;

TutorialController::TutorialController() {
    if (Instance == nullptr) Instance = this;
}

TutorialController::~TutorialController() {
    if (Instance == this) Instance = nullptr;
}

void TutorialController::CreatePoint(Object* StartPos, Object* EndPos) {
    const Vec3 start = StartPos->Position();
    const Vec3 end = EndPos->Position();
    TrungGian = (start + end) * 0.5f + Vec3::Up() * 3.f;
    // The old dots go even when no new path can be built below, and the spacing test needs an
    // empty list.
    StopTutorial();
    if (ParentPoint == nullptr || !ImagePoint) return;
    ParentPoint->SetLocalPosition({});
    const auto makeDot = [this](const Vec3& at) {
        Object* dot = ImagePoint(GetWorld(), ParentPoint);
        dot->SetActive(true);
        dot->SetPosition(at);
        ListPoint.push_back(dot);
    };
    for (int k = 0; k < PathSamples; ++k) {
        const float t = std::clamp(static_cast<float>(k) / (PathSamples - 1), 0.f, 1.f);
        const Vec3 p = start + (end - start) * t;
        const bool near = std::any_of(ListPoint.begin(), ListPoint.end(), [&](Object* dot) {
            return (dot->Position() - p).Length() <= DotSpacing;
        });
        if (!near) makeDot(p);
        if ((p - end).Length() <= DotSpacing) {
            makeDot(end);
            break;
        }
    }
    // Moved only after all dots are placed in world space, so that they shift together with their
    // holder.
    ParentPoint->SetLocalPosition({0, 0, -1});
    TimeWait = 2;
    if (HandTut != nullptr) HandTut->SetActive(true);
    ShowPoint();
}

void TutorialController::ShowPoint() {
    if (ParentPoint != nullptr) ParentPoint->SetActive(true);
}

void TutorialController::HidePoint() {
    if (ParentPoint != nullptr) ParentPoint->SetActive(false);
}

void TutorialController::StopTutorial() {
    for (Object* dot : ListPoint) GetWorld().Destroy(dot);
    ListPoint.clear();
}

}  // namespace hexolo
