#include "play/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"

namespace hexolo {

namespace {

// elapsed / length in [0, 1]; a zero-length stretch (two dots on the target) is done at once.
float Progress(float elapsed, float length) {
    return length > 0 ? std::clamp(elapsed / length, 0.f, 1.f) : 1.f;
}

}  // namespace

TutorialController* TutorialController::Instance = nullptr;

TutorialController::TutorialController() {
    if (Instance == nullptr) Instance = this;
}

TutorialController::~TutorialController() {
    if (Instance == this) Instance = nullptr;
}

void TutorialController::Start() {
    if (ImageHand != nullptr) cHand = ImageHand->Tint;
}

void TutorialController::CreatePoint(Object* StartPos, Object* EndPos) {
    const Vec3 start = StartPos->Position();
    const Vec3 end = EndPos->Position();
    TrungGian = (start + end) * 0.5f + Vec3::Up() * 3.f;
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
        TimeMove = std::clamp(static_cast<float>(k) / (PathSamples - 1), 0.f, 1.f);
        const Vec3 p = start + (end - start) * TimeMove;
        const bool near = std::any_of(ListPoint.begin(), ListPoint.end(), [&](Object* dot) {
            return (dot->Position() - p).Length() <= DotSpacing;
        });
        if (!near) makeDot(p);
        if ((p - end).Length() <= DotSpacing) {
            makeDot(end);
            break;
        }
    }
    ParentPoint->SetLocalPosition({0, 0, -1});

    IndexHand = 0;
    TimeHand = 0;
    TimeHandEnd = SegmentTime(0);
    if (HandTut != nullptr) {
        HandTut->SetActive(true);
        HandTut->SetSiblingIndex(INT_MAX);
    }
    ShowPoint();
    FadeIn = true;
    FadeOut = false;
    TimeWait = FirstWait;
    TimeFade = 0;
    TimeEndFade = SegmentTime(0);
}

float TutorialController::SegmentTime(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) + 1 >= ListPoint.size() || VelocityHand <= 0)
        return 0;
    const Vec3 from = ListPoint[static_cast<size_t>(index)]->Position();
    const Vec3 to = ListPoint[static_cast<size_t>(index) + 1]->Position();
    return (to - from).Length() / VelocityHand;
}

void TutorialController::SetHandAlpha(float alpha) {
    if (ImageHand != nullptr) ImageHand->Tint = cHand.WithAlpha(alpha);
}

void TutorialController::Update(float dt) {
    if (TimeWait > 0) {
        TimeWait -= dt;
        return;
    }
    RunFades(dt);
    if (ListPoint.empty()) {
        if (HandTut != nullptr) HandTut->SetActive(false);
        return;
    }
    MoveHand(dt);
}

void TutorialController::RunFades(float dt) {
    if (FadeIn) {
        TimeFade += dt;
        SetHandAlpha(Progress(TimeFade, TimeEndFade));
        if (TimeFade >= TimeEndFade) {
            FadeIn = false;
            TimeFade = 0;
        }
    }
    if (FadeOut) {
        TimeFade += dt;
        SetHandAlpha(1 - Progress(TimeFade, TimeEndFade));
        if (TimeFade >= TimeEndFade) {
            FadeOut = false;
            TimeFade = 0;
        }
    }
}

void TutorialController::MoveHand(float dt) {
    const auto dots = static_cast<int32_t>(ListPoint.size());
    if (dots < 2 || IndexHand + 1 >= dots) return;
    TimeHand += dt;
    const Vec3 from = ListPoint[static_cast<size_t>(IndexHand)]->Position();
    const Vec3 to = ListPoint[static_cast<size_t>(IndexHand) + 1]->Position();
    if (HandTut != nullptr)
        HandTut->SetPosition(from + (to - from) * Progress(TimeHand, TimeHandEnd));
    if (TimeHand < TimeHandEnd) return;

    TimeHand -= TimeHandEnd;
    IndexHand += 1;
    if (dots == IndexHand + 2) {
        TimeFade = 0;
        FadeOut = true;
        TimeEndFade = SegmentTime(IndexHand);
    }
    if (dots == IndexHand + 1) {
        IndexHand = 0;
        FadeIn = true;
        FadeOut = false;
        TimeFade = 0;
        TimeEndFade = SegmentTime(0);
        TimeWait = GetWorld().Rng().Range(MinPause, MaxPause);
    }
    TimeHandEnd = SegmentTime(IndexHand);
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
