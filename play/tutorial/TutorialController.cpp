/*
 * Lays dots along a straight line between two objects and moves a hand over them in a loop.
 * CreatePoint replaces the old path and resets the timers; Update then waits, runs the fades and
 * moves the hand. MoveHand starts the fades that RunFades carries out from the next frame that is
 * not waiting. Both work in segments, the stretch between two neighbouring dots, whose time comes
 * from SegmentTime.
 */
#include "play/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace hexolo {

namespace {

// elapsed / length in [0, 1]; a zero-length stretch (two dots on the target) is done at once.
float Progress(float elapsed, float length) {
    return length > 0 ? std::clamp(elapsed / length, 0.f, 1.f) : 1.f;
}

}  // namespace

TutorialController* TutorialController::Instance = nullptr;

// The first controller alive holds Instance; a later one leaves it alone, and its destructor does
// not clear it.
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
    // Comes before the early return, so the old dots go even when no new path can be built.
    StopTutorial();
    Object* parent = ParentPoint.Get();
    if (parent == nullptr || !ImagePoint) return;
    // The dots are placed while the holder sits at its local origin; the shift after the loop then
    // moves them together by -1 in z.
    parent->SetLocalPosition({});
    const auto makeDot = [this, parent](const Vec3& at) {
        Object* dot = ImagePoint(GetWorld(), parent);
        dot->SetActive(true);
        dot->SetPosition(at);
        ListPoint.push_back(dot);
    };
    // On a path 4 long the samples are about 0.08 apart, so each third one lies beyond DotSpacing
    // and gets a dot. The first sample within DotSpacing of the end adds a dot exactly there and
    // stops the loop.
    for (int k = 0; k < PathSamples; ++k) {
        TimeMove = std::clamp(static_cast<float>(k) / (PathSamples - 1), 0.f, 1.f);
        const Vec3 p = start + (end - start) * TimeMove;
        const bool near = std::any_of(ListPoint.begin(), ListPoint.end(), [&](const auto& dot) {
            return (dot.Get()->Position() - p).Length() <= DotSpacing;
        });
        if (!near) makeDot(p);
        if ((p - end).Length() <= DotSpacing) {
            makeDot(end);
            break;
        }
    }
    parent->SetLocalPosition({0, 0, -1});

    IndexHand = 0;
    TimeHand = 0;
    TimeHandEnd = SegmentTime(0);
    if (Object* hand = HandTut.Get()) {
        hand->SetActive(true);
        hand->SetSiblingIndex(INT_MAX);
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
    const Vec3 from = ListPoint[static_cast<size_t>(index)].Get()->Position();
    const Vec3 to = ListPoint[static_cast<size_t>(index) + 1].Get()->Position();
    return (to - from).Length() / VelocityHand;
}

void TutorialController::SetHandAlpha(float alpha) {
    // The look goes with the hand: once the hand is gone, so is it.
    if (ImageHand != nullptr && HandTut) ImageHand->SetAlpha(alpha);
}

// The check for lost dots must come first, since the hand's movement reads dot positions through
// the handles without testing them.
void TutorialController::Update(float dt) {
    // Dots destroyed with their holder take the path with them.
    if (std::any_of(ListPoint.begin(), ListPoint.end(), [](const auto& dot) { return !dot; }))
        ListPoint.clear();
    // Fades and movement both stand still during the wait, so their timers start together after
    // it.
    if (TimeWait > 0) {
        TimeWait -= dt;
        return;
    }
    RunFades(dt);
    if (ListPoint.empty()) {
        if (Object* hand = HandTut.Get()) hand->SetActive(false);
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
    const Vec3 from = ListPoint[static_cast<size_t>(IndexHand)].Get()->Position();
    const Vec3 to = ListPoint[static_cast<size_t>(IndexHand) + 1].Get()->Position();
    if (Object* hand = HandTut.Get())
        hand->SetPosition(from + (to - from) * Progress(TimeHand, TimeHandEnd));
    if (TimeHand < TimeHandEnd) return;

    // The excess carries into the next segment, so frame length does not slow the hand: 0.13 s
    // into a 0.12 s segment leaves 0.01 s.
    TimeHand -= TimeHandEnd;
    IndexHand += 1;
    // With 5 dots this holds at index 3, the start of the last segment, and the fade lasts as long
    // as that segment.
    if (dots == IndexHand + 2) {
        TimeFade = 0;
        FadeOut = true;
        TimeEndFade = SegmentTime(IndexHand);
    }
    // With 5 dots this holds at index 4, the last dot: the hand returns to the first segment, and
    // the pause holds back its next move and fade.
    if (dots == IndexHand + 1) {
        IndexHand = 0;
        FadeIn = true;
        FadeOut = false;
        TimeFade = 0;
        TimeEndFade = SegmentTime(0);
        TimeWait = GetWorld().CosmeticRng().Range(MinPause, MaxPause);
    }
    // Read after the wrap above, so it times the segment the hand moves over next.
    TimeHandEnd = SegmentTime(IndexHand);
}

void TutorialController::ShowPoint() {
    if (Object* parent = ParentPoint.Get()) parent->SetActive(true);
}

void TutorialController::HidePoint() {
    if (Object* parent = ParentPoint.Get()) parent->SetActive(false);
}

// Leaves the hand as it is; with no dots left, the next Update that gets past the wait hides it.
void TutorialController::StopTutorial() {
    for (const Handle<Object>& dot : ListPoint) GetWorld().Destroy(dot.Get());
    ListPoint.clear();
}

}  // namespace hexolo
