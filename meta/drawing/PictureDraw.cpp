/*
 * Shows one picture's saved progress and its buttons, on the home carousel or on the drawing
 * screen. Both Show and ShowOnDraw go through Load, which reads the points, picks the buttons and
 * overlays, and lets ShowParts bring each part to its done, partial or empty look. CurrentPoint
 * drives all of this, so it has to be loaded before anything asks IsFinished or CurrentPart. On
 * the home carousel, Update also keeps the percent tag on the current part and pulses the draw
 * button.
 */
#include "meta/drawing/PictureDraw.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/ItemDraw.h"
#include "meta/drawing/PictureView.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetShown(const Component* component, bool shown) {
    if (component != nullptr) component->Owner().SetActive(shown);
}

}  // namespace

// The home screen's unlock index, when there is one, takes precedence over the stored value. With
// MaxPoint 120 and 120 points stored, a picture below the open one loads 120, the open one 119,
// and a locked one 120.
int32_t PictureDraw::LoadPoints() const {
    const int32_t stored = ReadIntInRange(GetWorld().Store(), PointKey + std::to_string(IdPicture),
                                          0, 0, std::max(0, MaxPoint));
    const HomeController* home = HomeController::Instance;
    const int32_t unlock =
        home != nullptr ? home->UnlockPicture : GetWorld().Store().GetInt("UnlockPicture", 0);
    if (IdPicture < unlock) return MaxPoint;
    // The open picture is finished only by drawing it, which opens the next one.
    if (IdPicture == unlock) return std::min(stored, std::max(0, MaxPoint - 1));
    return stored;
}

// The picture whose index equals the unlock index is open, so only higher ones are locked.
bool PictureDraw::IsLocked() const {
    const HomeController* home = HomeController::Instance;
    const int32_t unlock =
        home != nullptr ? home->UnlockPicture : GetWorld().Store().GetInt("UnlockPicture", 0);
    return unlock < IdPicture;
}

// Needs the parts in rising CheckPoint order. With checkpoints 30 and 50, 29 points give the first
// part and 30 points already give the second.
ItemDraw* PictureDraw::CurrentPart() const {
    for (ItemDraw* part : items)
        if (CurrentPoint < part->CheckPoint) return part;
    return nullptr;
}

void PictureDraw::Show() {
    Load();
}

void PictureDraw::ShowOnDraw() {
    Load();
}

void PictureDraw::Load() {
    Owner().SetActive(true);
    CurrentPoint = LoadPoints();
    if (TextName != nullptr) TextName->SetText(NamePicture);
    if (OnDrawScreen) {
        SetShown(ButtonDraw, false);
        SetShown(ButtonInfo, false);
    } else {
        SetShown(ButtonDraw, !IsFinished());
        SetShown(ButtonInfo, IsFinished());
    }
    if (IsLocked()) {
        SetShown(Lock, true);
        SetShown(Lock2, true);
        // An unfinished picture had its draw button switched on above, so the locked case has to
        // take it away again.
        if (!OnDrawScreen) SetShown(ButtonDraw, false);
        // Parts are emptied whatever points were loaded, and the early return keeps ShowParts from
        // filling them again.
        for (ItemDraw* part : items) part->ResetDraw();
        SetShown(ImageDone, false);
        if (OnDrawScreen && DrawController::Instance != nullptr)
            SetShown(DrawController::Instance->CountFill, false);
        return;
    }
    SetShown(Lock, false);
    SetShown(Lock2, false);
    ShowParts();
}

// At most one part is partial. With checkpoints 30, 50 and 80 and 40 points, the first part is
// done, the second restores its partial state and the third is reset.
void PictureDraw::ShowParts() {
    bool partial = false;
    for (ItemDraw* part : items) {
        if (partial) {
            part->ResetDraw();
        } else if (part->CheckPoint <= CurrentPoint) {
            part->DoneDraw();
        } else {
            part->SetDraw(OnDrawScreen, CurrentPoint);
            partial = true;
        }
    }
    SetShown(ImageDone, IsFinished());
    if (OnDrawScreen && DrawController::Instance != nullptr)
        SetShown(DrawController::Instance->CountFill, partial);
}

// Changes only the look: CurrentPoint and the stored points stay as they are.
void PictureDraw::ShowFinished() {
    for (ItemDraw* part : items) part->DoneDraw();
    SetShown(ImageDone, true);
}

void PictureDraw::Hide() {
    // Puts the button back to its normal scale first, so that a picture hidden in mid-pulse does
    // not come back enlarged.
    StopPulse();
    Owner().SetActive(false);
}

void PictureDraw::SaveCurrentPoint() {
    Log::Info("save " + std::to_string(IdPicture) + " -- point = " + std::to_string(CurrentPoint));
    GetWorld().Store().SetInt(PointKey + std::to_string(IdPicture), CurrentPoint);
}

void PictureDraw::OnButtonDraw() {
    HomeController* home = HomeController::Instance;
    // Ignores presses while the home screen is absent, inactive or already on its way out, so a
    // second tap cannot start the switch again.
    if (home == nullptr || !home->Owner().ActiveInHierarchy() || home->IsHiding()) return;
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    home->ShowDraw(IdPicture);
}

void PictureDraw::ShowInfo() {
    if (!IsFinished()) return;
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    const DrawController* draw = DrawController::Instance;
    if (draw != nullptr && draw->OpenInfoPage) draw->OpenInfoPage(IdPicture);
}

void PictureDraw::Update(float dt) {
    if (OnDrawScreen) return;
    const HomeController* home = HomeController::Instance;
    if (home == nullptr || home->IndexPicture != IdPicture || !home->Owner().ActiveInHierarchy()) {
        StopPulse();
        return;
    }
    // The tag belongs to the home screen, not to this picture, so the picture on show moves it
    // onto its own art.
    if (const ItemDraw* part = CurrentPart(); part != nullptr && !IsLocked())
        PictureView::Place(home->CountFill, Art, part->PointShowDrawPercent);
    const CurrencyManager* wallet = CurrencyManager::Instance;
    // Load hides the draw button of finished and locked pictures, so testing its active flag rules
    // those out.
    const bool pulse = wallet != nullptr && wallet->PencilCollect >= PulsePencils &&
                       ButtonDraw != nullptr && ButtonDraw->Owner().ActiveSelf();
    if (pulse)
        Pulse(dt);
    else
        StopPulse();
}

// Runs grow, shrink, wait. IsScaleUp is false while the face grows and true while it shrinks back:
// halfway through growing, at 0.1 s, t is 0.5 and the scale about 1.04. After the shrink comes a
// random wait of 1 to 2 seconds.
void PictureDraw::Pulse(float dt) {
    if (ButtonFace == nullptr) return;
    if (TimeWait > 0) {
        TimeWait -= dt;
        return;
    }
    TimePlus += dt;
    const float t = std::min(1.f, TimePlus / PulseTime);
    const float scale = IsScaleUp ? PulseScale + (1 - PulseScale) * t : 1 + (PulseScale - 1) * t;
    ButtonFace->SetLocalScale({scale, scale, 1});
    // The clamp on t makes the last frame of a phase land exactly on its end scale, even when dt
    // overshoots PulseTime.
    if (TimePlus < PulseTime) return;
    TimePlus = 0;
    if (!IsScaleUp) {
        IsScaleUp = true;
        return;
    }
    IsScaleUp = false;
    TimeWait = GetWorld().Rng().Range(1.f, 2.f);
}

// Clearing the wait as well makes the next pulse start at once.
void PictureDraw::StopPulse() {
    IsScaleUp = false;
    TimePlus = 0;
    TimeWait = 0;
    if (ButtonFace != nullptr) ButtonFace->SetLocalScale({1, 1, 1});
}

}  // namespace hexolo
