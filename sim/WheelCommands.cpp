// Driver commands for the lucky wheel: `wins N` (levels won, as the rewards count them), the
// wheel popup's buttons and the "wheel" part of `state`.
#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "meta/streak/StreakController.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wheel/WheelSpinController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Gives the popup's root object, or null when the wheel or its group is missing; both wheel
// buttons are registered with this lookup.
Object* WheelPopup() {
    const WheelSpinController* wheel = WheelSpinController::Instance;
    return wheel != nullptr && wheel->Group != nullptr ? &wheel->Group->Owner() : nullptr;
}

// What a won level gives the wheel and the streak, N times, without playing the levels.
void Wins(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    // Zero is allowed: it adds no wins but still checks the notice and runs a frame.
    SimArgs::Expect(command, 1, 1, "wins N");
    const auto wins = static_cast<int32_t>(SimArgs::Int(command.Args[0], 0, 1000, "win count"));
    // Checked before the loop, so a scene without a wallet fails before the streak has grown.
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) throw SimError{"the scene has no wallet"};
    // Each win is booked separately, streak first and then the wallet, so `wins 3` makes three
    // calls of each. A scene without a streak controller still counts the wins.
    for (int32_t i = 0; i < wins; ++i) {
        if (StreakController::Instance != nullptr)
            StreakController::Instance->IncreaseCountStreak();
        wallet->SetCountWin(1);
    }
    // Runs once, after all wins are booked, and before the frame, so the notice is judged on the
    // final count.
    if (WheelSpinController::Instance != nullptr) WheelSpinController::Instance->CheckShowNotice();
    driver.Frame();
    out.Key("countWin").Int(wallet->CountWin);
    if (StreakController::Instance != nullptr)
        out.Key("streak").Int(StreakController::Instance->CountStreak);
}

// The "wheel" key is left out when there is no wheel; a missing wallet only turns the win count
// into 0.
void WriteWheel(JsonWriter& out) {
    const WheelSpinController* wheel = WheelSpinController::Instance;
    if (wheel == nullptr) return;
    out.Key("wheel").BeginObject();
    out.Key("shown").Bool(wheel->IsShown());
    const CurrencyManager* wallet = CurrencyManager::Instance;
    out.Key("countWin").Int(wallet != nullptr ? wallet->CountWin : 0);
    out.Key("spinning").Bool(wheel->isSpin);
    out.Key("reward");
    // Reward 0 is a real result, so only a negative value is written as null.
    if (wheel->Reward >= 0)
        out.Int(wheel->Reward);
    else
        out.Null();
    out.Key("turned").Float(wheel->z);
    out.EndObject();
}

}  // namespace

void RegisterWheelCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("wins", [d](const SimCommand& c, JsonWriter& o) { Wins(*d, c, o); });
    driver.AddButton("WheelSpinController.OnButtonSpin", WheelPopup, "ButtonSpin");
    driver.AddButton("WheelSpinController.OnButtonClose", WheelPopup, "ButtonClose");
    driver.AddState(WriteWheel);
}

}  // namespace hexolo
