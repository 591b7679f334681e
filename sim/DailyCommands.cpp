// Driver commands for the daily reward: its popup's buttons and the "daily" part of `state`.
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "meta/daily/DailyRewardController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Looked up on each call and null while there is no controller or group, so the function can be
// registered before the popup exists.
Object* DailyPopup() {
    const DailyRewardController* daily = DailyRewardController::Instance;
    return daily != nullptr && daily->Group != nullptr ? &daily->Group->Owner() : nullptr;
}

void WriteDaily(JsonWriter& out) {
    const DailyRewardController* daily = DailyRewardController::Instance;
    // With no controller the "daily" key is left out of the state altogether rather than written
    // as null.
    if (daily == nullptr) return;
    out.Key("daily").BeginObject();
    out.Key("shown").Bool(daily->IsShown());
    out.Key("step").Int(daily->StepDaily);
    out.Key("timeFree").String(FormatDateTime(daily->TimeFree));
    out.Key("freeReady").Bool(daily->FreeReady());
    out.Key("timeDaily").String(FormatDateTime(daily->TimeDaily));
    // Both texts are optional in the output: a key appears only while its text object is set.
    if (daily->TextFree != nullptr) out.Key("textFree").String(daily->TextFree->GetText());
    if (daily->TextReset != nullptr) out.Key("textReset").String(daily->TextReset->GetText());
    out.EndObject();
}

}  // namespace

void RegisterDailyCommands(SimDriver& driver) {
    driver.AddButton("DailyRewardController.OnButtonClose", DailyPopup, "ButtonClose");
    driver.AddButton("DailyRewardController.TakeFreeGoin", DailyPopup, "ClaimFree");
    // The step number goes into both the handler's name and the object's: step 0 registers
    // "DailyRewardController.OnButtonWatch(0)" for the object "ButtonWatch0". Both strings have to
    // follow the same numbering.
    for (int step = 0; step < DailyRewardController::StepCount; ++step)
        driver.AddButton("DailyRewardController.OnButtonWatch(" + std::to_string(step) + ")",
                         DailyPopup, "ButtonWatch" + std::to_string(step));
    driver.AddState(WriteDaily);
}

}  // namespace hexolo
