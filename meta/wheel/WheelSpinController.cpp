/*
 * Runs the lucky wheel from the press to the fly-in. OnButtonSpin draws the segment, settles the
 * wallet and works out the stopping angle; Update then turns the wheel frame by frame until
 * EndSpin sets it on that angle and TakeReward plays the effect. The flag isSpin marks the time
 * between, blocking a second press and keeping Show from resetting the wheel. CheckShowNotice
 * brings the home screen and the popup in line with the win count, and must run after a change to
 * either the wins or isSpin.
 */
#include "meta/wheel/WheelSpinController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "look/FlashButton.h"
#include "look/NoticeIcon.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

WheelSpinController* WheelSpinController::Instance = nullptr;

WheelSpinController::WheelSpinController() {
    // The first controller made becomes the Instance and a later one does not replace it. The
    // destructor clears the pointer only if it is its own.
    if (Instance == nullptr) Instance = this;
}

WheelSpinController::~WheelSpinController() {
    if (Instance == this) Instance = nullptr;
}

void WheelSpinController::Start() {
    CheckShowNotice();
}

int32_t WheelSpinController::CountWin() const {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    return wallet != nullptr ? std::max(0, wallet->CountWin) : 0;
}

float WheelSpinController::TopSpeed() const {
    // A NaN would pass through std::clamp unchanged and spoil the angle, so a non-finite speed is
    // replaced first. Infinity also gives the minimum here, not the maximum.
    if (!std::isfinite(SpeedSpin)) return MinSpeedSpin;
    return std::clamp(SpeedSpin, MinSpeedSpin, MaxSpeedSpin);
}

bool WheelSpinController::IsShown() const {
    // A panel that is still fading out already counts as closed.
    return Group != nullptr && Group->Owner().ActiveSelf() && !Group->IsHiding();
}

float WheelSpinController::WheelAngle() const {
    return Wheel != nullptr ? Wheel->LocalEulerAngles().z : 0;
}

void WheelSpinController::SetWheelAngle(float angle) {
    if (Wheel != nullptr) Wheel->SetLocalEulerAngles({0, 0, std::fmod(angle, 360.f)});
}

int32_t WheelSpinController::SegmentAt(float angle) {
    // The inner fmod can be negative, so a full turn is added and the remainder taken again: -45
    // becomes 315, which is segment 7.
    const float turned = std::fmod(std::fmod(angle, 360.f) + 360.f, 360.f);
    const auto segment =
        static_cast<int32_t>(std::floor((turned + SegmentAngle / 2) / SegmentAngle));
    // The last half segment before a full turn belongs to segment 0: 350 degrees gives (350 +
    // 22.5) / 45, floored to 8, and 8 % 8 is 0.
    return segment % SegmentCount;
}

void WheelSpinController::CheckShowNotice() {
    const int32_t wins = CountWin();
    const bool available = wins >= WinsPerSpin;
    HomeController* home = HomeController::Instance;
    if (home != nullptr) {
        if (home->NoticeSpin != nullptr) {
            if (available)
                home->NoticeSpin->Show();
            else
                home->NoticeSpin->Hide();
        }
        home->SetFillSpin(static_cast<float>(wins) / static_cast<float>(WinsPerSpin));
    }
    // The button also waits for a running spin to end.
    const bool canSpin = available && !isSpin;
    if (ButtonSpin != nullptr) ButtonSpin->Interactable = canSpin;
    if (FlashButton != nullptr) {
        FlashButton->SetEnabled(canSpin);
        if (FlashButton->Flash != nullptr) FlashButton->Flash->SetActive(canSpin);
    }
    if (FillCountWin != nullptr)
        FillCountWin->FillAmount =
            std::min(static_cast<float>(wins) / static_cast<float>(WinsPerSpin), 1.f);
    // Wins beyond the price are not shown: seven wins read "5/5" and fill the bar, and the other
    // two stay in the wallet.
    if (TextCountWin != nullptr)
        TextCountWin->SetText(std::to_string(std::min(wins, WinsPerSpin)) + "/" +
                              std::to_string(WinsPerSpin));
}

void WheelSpinController::Show() {
    ++CountShow;
    CheckShowNotice();
    // A popup reopened during a spin keeps the wheel where it is; otherwise it starts with segment
    // 0 under the pointer.
    if (!isSpin) SetWheelAngle(0);
    if (Group != nullptr) Group->Show();
}

void WheelSpinController::Hide(std::function<void()> actionDone) {
    // An empty action is replaced by one that does nothing, so the panel gets a callable either
    // way. If the popup is already inactive, the action runs inside this call.
    if (Group != nullptr && Group->Owner().ActiveSelf())
        Group->Hide(actionDone ? std::move(actionDone) : [] {});  // no fade
    else if (actionDone)
        actionDone();
}

void WheelSpinController::OnButtonClose() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    Hide({});
}

bool WheelSpinController::OnButtonSpin() {
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (isSpin || wallet == nullptr || wallet->CountWin < WinsPerSpin) return false;
    Random& rng = GetWorld().Rng();
    Reward = rng.Range(0, SegmentCount);
    // The upper bound of Range is exclusive, hence the + 1 to let 34 be drawn.
    const int32_t extra = rng.Range(MinExtra, MaxExtra + 1);
    KeyValueStore& store = GetWorld().Store();
    store.WriteBatch([&] {
        // The setter takes a change, not a new total, hence the minus sign.
        wallet->SetCountWin(-WinsPerSpin);
        Credit(Segments[static_cast<size_t>(Reward)]);
    });
    ++CountSpin;
    // Set before CheckShowNotice, so that the button locks even when enough wins remain for
    // another spin.
    isSpin = true;
    CheckShowNotice();
    startWheel = WheelAngle();
    Speed = TopSpeed();
    // StopBase is two turns less half a segment, so the extra 10 to 34 lands between 12.5 degrees
    // before the segment's middle and 11.5 after it, clear of the borders. Segment 3 with extra 20
    // stops at 135 + 697.5 + 20 = 852.5, which is 132.5 within the turn, and SegmentAt gives 3.
    wheelZ = static_cast<float>(Reward) * SegmentAngle + StopBase + static_cast<float>(extra);
    z = 0;
    spinTime = 0;
    return true;
}

void WheelSpinController::Credit(const Segment& segment) {
    // Dereferenced without a check: OnButtonSpin, the caller, has already refused a missing
    // wallet.
    CurrencyManager& wallet = *CurrencyManager::Instance;
    switch (segment.Kind) {
        case RewardKind::Coins:
            wallet.SetPrefabCoin(segment.Amount);  // shown as the fly-in lands
            break;
        case RewardKind::Hand:
            wallet.SetCountSkillHand(segment.Amount);
            break;
        case RewardKind::Spawn:
            wallet.SetCountSkillSpawn(segment.Amount);
            break;
        case RewardKind::Hammer:
            wallet.SetCountSkillHammer(segment.Amount);
            break;
    }
}

void WheelSpinController::Update(float dt) {
    if (!isSpin) return;
    dt = Motion::Faster(dt);  // reduced motion: the same turn, sooner
    spinTime += dt;
    z += dt * Speed;
    SetWheelAngle(z);
    // The time limit ends the spin even if the angle has not been reached.
    if (z >= wheelZ || spinTime >= MaxSpinTime) {
        EndSpin();
        return;
    }
    const float top = TopSpeed();
    // Past 630 degrees the wheel loses its top speed's worth per second, but never drops below a
    // third of it, so it still reaches the stop. At 540 it slows to 180 in two thirds of a second.
    if (z >= SlowDownFrom)
        Speed = std::max(top / 3, Speed - dt * top);
    else
        Speed = std::min(Speed + dt * top, top);
}

void WheelSpinController::EndSpin() {
    isSpin = false;
    // The last frame usually overshoots, and a timed-out spin falls short. Setting the exact stop
    // puts the pointer on the segment that was credited.
    z = wheelZ;
    SetWheelAngle(wheelZ);
    TakeReward();
    CheckShowNotice();
}

void WheelSpinController::TakeReward() {
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr || Reward < 0 || Reward >= SegmentCount) return;
    const auto index = static_cast<size_t>(Reward);
    const Segment& segment = Segments[index];
    // Without an item for this segment the effect is still played, with a null starting object.
    Object* from = index < ListItemReward.size() ? ListItemReward[index] : nullptr;
    switch (segment.Kind) {
        case RewardKind::Coins:
            wallet->PlayReceiveCoinEffect(segment.Amount, false, from, 1);
            break;
        case RewardKind::Hand:
            wallet->PlayReceiveHandEffect(segment.Amount, false, from);
            break;
        case RewardKind::Spawn:
            wallet->PlayReceiveSpawnEffect(segment.Amount, false, from);
            break;
        case RewardKind::Hammer:
            wallet->PlayReceiveHammerEffect(segment.Amount, false, from);
            break;
    }
}

}  // namespace hexolo
