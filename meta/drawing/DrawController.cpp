/*
 * Runs the hold-to-draw loop: a press starts it, each update speeds it up and sets one part of the
 * picture moving, and a release, a finished picture or an empty pencil balance ends it. The moving
 * ItemDraw calls back into UsedPencilCollect for each point, which changes points and pencils in
 * memory only. A hold ends through PointUp or StopHolding, and both store that state. Code that
 * switches the picture or hides the screen therefore has to end the hold first.
 */
#include "meta/drawing/DrawController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/drawing/CanvasBurst.h"
#include "meta/drawing/DrawComplete.h"
#include "meta/drawing/DrawPen.h"
#include "meta/drawing/ItemDraw.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/drawing/PictureView.h"
#include "meta/drawing/TextEffectDraw.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/analytics/AnalyticsController.h"

namespace hexolo {

DrawController* DrawController::Instance = nullptr;

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void Haptic() {
    if (SettingController::Instance != nullptr) SettingController::Instance->Haptic();
}

}  // namespace

// The first controller built becomes Instance, through which the parts reach the pen, the speed
// and the spending of pencils.
DrawController::DrawController() {
    if (Instance == nullptr) Instance = this;
    TimeShowPopup = FadeTime;
}

// Clears Instance only if it points here, so destroying a second controller leaves the first one
// registered.
DrawController::~DrawController() {
    if (Instance == this) Instance = nullptr;
}

// Without a CurrencyManager the balance reads as 0, which makes PointDown refuse the press.
int32_t DrawController::Pencils() const {
    return CurrencyManager::Instance != nullptr ? CurrencyManager::Instance->PencilCollect : 0;
}

void DrawController::Show(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(ListPicture.size())) return;
    // The hold ends while Picture is still the old one, because PointUp stores that picture's
    // points and stops its parts.
    if (IsHold) PointUp();
    PictureDraw* next = ListPicture[static_cast<size_t>(index)];
    if (Picture != nullptr && Picture != next) Picture->Hide();
    Picture = next;
    // A completion panel left up when the screen closed goes with it (its coins were paid).
    if (Complete != nullptr && Complete->Owner().ActiveSelf()) {
        Complete->Group().Alpha = 0;
        Complete->Owner().SetActive(false);
    }
    Owner().SetActive(true);
    Picture->ShowOnDraw();
    if (Pen != nullptr) Pen->AttachTo(Picture->Art);
    ShowIdleButton();
    // Without a home controller the progress comes straight from the store, with 0 as the default.
    const int32_t unlock = HomeController::Instance != nullptr
                               ? HomeController::Instance->UnlockPicture
                               : GetWorld().Store().GetInt("UnlockPicture", 0);
    if (ButtonDraw != nullptr)
        ButtonDraw->Owner().SetActive(!Picture->IsFinished() && index <= unlock);
    MoveTextDraw(TextDrawReleasedY);
    ShowProcess();
    TimeShowPopup = FadeTime;
    Panel::Show();
    if (AnalyticsController::Instance != nullptr)
        AnalyticsController::Instance->LogEvent("Play_Draw");
}

void DrawController::ShowButtonLook(const ButtonLook& look) {
    if (ImageButton == nullptr) return;
    ImageButton->Sprite = look.Sprite;
    ImageButton->Tint = look.Tint;
}

void DrawController::ShowIdleButton() {
    ShowButtonLook(Pencils() <= 0 ? SpriteDisable : SpriteUnPress);
}

// Only y changes: a pressed key goes from 49 to 22, a drop of 27 units. An object without a
// RectTransform is moved by its local position instead.
void DrawController::MoveTextDraw(float y) {
    if (TextDraw == nullptr) return;
    if (auto* rect = TextDraw->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        return;
    }
    const Vec3 at = TextDraw->LocalPosition();
    TextDraw->SetLocalPosition({at.x, y, at.z});
}

void DrawController::ShowProcess() {
    if (Picture == nullptr) return;
    if (TextProcess != nullptr)
        TextProcess->SetText(HomeController::PercentText(Picture->CurrentPoint, Picture->MaxPoint));
    if (FillProcess != nullptr) {
        // The share becomes the bar's right anchor: 30 of 120 points give 0.25, a quarter of the
        // width. A picture without points counts as full, which also avoids dividing by zero.
        const float share = Picture->MaxPoint > 0
                                ? std::clamp(static_cast<float>(Picture->CurrentPoint) /
                                                 static_cast<float>(Picture->MaxPoint),
                                             0.f, 1.f)
                                : 1.f;
        FillProcess->AnchorMax = {share, 1};
        FillProcess->Owner().SetActive(share > 0);
    }
}

void DrawController::ShowHome() {
    if (HomeController::Instance != nullptr) HomeController::Instance->Show(0);
}

void DrawController::OnButtonClose() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    if (IsHold) PointUp();
    Panel::Hide([this] { ShowHome(); });
}

// A press counts only on a visible screen that is not fading out, with an unlocked, unfinished
// picture and at least one pencil. Setting IsHold is what lets Update move the parts.
void DrawController::PointDown() {
    const bool open = Picture != nullptr && Owner().ActiveInHierarchy() && !IsHiding() &&
                      !Picture->IsLocked() && !Picture->IsFinished();
    if (!open || Pencils() <= 0) {
        IsHold = false;
        return;
    }
    countSub = 0;
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundDraw();
    ShowButtonLook(SpritePress);
    MoveTextDraw(TextDrawPressedY);
    IsHold = true;
    TimeScale = 1;
    Haptic();
}

void DrawController::SaveCurrentPoint() {
    if (Picture == nullptr) return;
    KeyValueStore& store = GetWorld().Store();
    // One batch keeps the pencil balance and the picture's points in step; storing only one of
    // them would lose pencils or give points for free.
    store.WriteBatch([&] {
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetPencilCollect(0);
        Picture->SaveCurrentPoint();
    });
}

// Also runs on the release that follows a refused press or a hold that StopHolding has already
// ended, so it must work without a hold in progress.
void DrawController::PointUp() {
    IsHold = false;
    if (SoundController::Instance != nullptr) SoundController::Instance->StopSoundDraw();
    ShowIdleButton();
    StopDraw();
    SaveCurrentPoint();
    MoveTextDraw(TextDrawReleasedY);
    Haptic();
}

// Called by the moving part once for each point. Without a picture or a CurrencyManager nothing is
// spent.
void DrawController::UsedPencilCollect() {
    if (Picture == nullptr || CurrencyManager::Instance == nullptr) return;
    Picture->CurrentPoint += 1;
    CurrencyManager::Instance->PencilCollect -= 1;  // stored when drawing stops
    countSub += 1;
    // A floating text appears for every third point, starting with the first: points 1, 4, 7 and
    // so on.
    if (countSub % 3 == 1) GetATextEffect();
    ShowProcess();
}

void DrawController::StopDraw() {
    if (Pen != nullptr) Pen->Park();
    if (Picture == nullptr) return;
    // Clearing IsMove on all parts matters because a part keeps drawing on its own updates until
    // the flag drops.
    for (ItemDraw* part : Picture->items) part->IsMove = false;
}

// Reuses an inactive text before building another, so the pool grows only to the largest number
// shown at once. Returns null when a text is needed and no prefab is set or it yields none.
TextEffectDraw* DrawController::GetATextEffect() {
    for (TextEffectDraw* text : TextEffects) {
        if (!text->Owner().ActiveSelf()) {
            text->Owner().SetActive(true);
            return text;
        }
    }
    if (!TextPrefab) return nullptr;
    TextEffectDraw* text =
        TextPrefab(GetWorld(), ParentTextEffect != nullptr ? ParentTextEffect : &Owner());
    if (text == nullptr) return nullptr;
    TextEffects.push_back(text);
    text->Owner().SetActive(true);
    return text;
}

void DrawController::PlayPartDone(RectTransform* art, PicturePoint at) {
    if (ParticleDraw == nullptr || art == nullptr) return;
    const Vec2 local = PictureView::ArtPoint(*art, at);
    // ArtPoint gives a position local to the art, so it goes through the art's matrix to reach
    // world space.
    ParticleDraw->SetPosition(art->Owner().LocalToWorld().MultiplyPoint({local.x, local.y, 0}));
    CanvasBurst::Play(ParticleDraw);
}

void DrawController::Update(float dt) {
    if (TextPencil != nullptr) TextPencil->SetText(std::to_string(std::max(0, Pencils())));
    if (!IsHold || Picture == nullptr) return;
    if (Picture->IsFinished() || Pencils() <= 0) {
        StopHolding();
        return;
    }
    // Starting at 1 and gaining 0.05 a second, the speed reaches the 1.5 cap after 10 seconds of
    // holding.
    TimeScale = std::min(minScale, TimeScale + SpeedUp * dt);
    for (ItemDraw* part : Picture->items) {
        // CheckPoint is the picture's point total at which a part ends. With parts ending at 10
        // and 25 and 12 points spent, the first is skipped and the second moves. The comparison
        // includes equality so that a part whose points are all paid can still finish its stroke.
        if (part->CheckPoint >= Picture->CurrentPoint && !part->Complete()) {
            part->IsMove = true;
            break;
        }
    }
}

void DrawController::FinishPicture() {
    HomeController* home = HomeController::Instance;
    // Only the open picture opens the next one and pays; an earlier one was paid already.
    if (home == nullptr || Picture->IdPicture != home->UnlockPicture) return;
    home->IncreaseUnlockPicture();
    if (Complete != nullptr) Complete->Show(*Picture, AddCoin);
}

void DrawController::StopHolding() {
    const bool finished = Picture->IsFinished();
    const bool outOfPencils = Pencils() <= 0;
    // Dropped before the balance is stored, so UnsavedPencils reports 0 from here on.
    IsHold = false;
    if (SoundController::Instance != nullptr) SoundController::Instance->StopSoundDraw();
    // The balance, the picture's points and, when it is finished, the next picture and the
    // reward land together or not at all.
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetPencilCollect(0);
        Picture->SaveCurrentPoint();
        // The picture's points are saved before the next picture opens and the reward is paid.
        if (finished) FinishPicture();
    });
    if (finished) {
        Picture->ShowFinished();
        if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundFinishDraw();
        CanvasBurst::Play(ParticleDone);
        SetShown(CountFill, false);
        if (ButtonDraw != nullptr) ButtonDraw->Owner().SetActive(false);
    }
    if (outOfPencils) {
        ShowButtonLook(SpriteDisable);
        // The first run-out ever takes the player home to earn more; not while the finished
        // picture's panel is up.
        if (!finished && store.GetInt(FirstNoPointKey, 0) == 0) {
            // The key is written before the delayed hide begins, so a later run-out does not send
            // the player home again.
            store.SetInt(FirstNoPointKey, 1);
            DelayHide(FirstNoPointDelay);
        }
    } else {
        ShowButtonLook(SpriteUnPress);
    }
    MoveTextDraw(TextDrawReleasedY);
    StopDraw();
    ShowProcess();
}

// The delay and the action are taken by value because the routine still needs them after the
// caller has returned.
Routine DrawController::HideLater(float delay, std::function<void()> actionDone) {
    co_await WaitSeconds(delay);
    // The player may have started another hold during the wait, and its points must be stored
    // before the screen fades.
    if (IsHold) PointUp();
    Panel::Hide(std::move(actionDone));
}

void DrawController::Hide(float delay, std::function<void()> actionDone) {
    StartRoutine(HideLater(delay, std::move(actionDone)));
}

void DrawController::DelayHide(float delay) {
    Hide(delay, [this] { ShowHome(); });
}

// Hiding the screen mid-hold brings no button release, so the spent points are stored here.
void DrawController::OnDisable() {
    if (IsHold) PointUp();
}

// A paused app may never resume, so the hold is closed and stored at once.
void DrawController::OnPause() {
    if (IsHold) PointUp();
}

void DrawController::OnQuit() {
    if (IsHold) PointUp();
}

}  // namespace hexolo
