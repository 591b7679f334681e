// Driver commands for the win streak: the tower's and the chest popup's buttons and the
// "streak" part of `state`.
#include "engine/core/Object.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Panel.h"
#include "meta/streak/StreakComplete.h"
#include "meta/streak/StreakController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Looks the object up through Instance on each call and keeps no pointer, so it follows whichever
// controller is current. Null means there is no controller or no group.
Object* Tower() {
    const StreakController* streak = StreakController::Instance;
    return streak != nullptr && streak->Group != nullptr ? &streak->Group->Owner() : nullptr;
}

Object* ChestPopup() {
    const StreakController* streak = StreakController::Instance;
    return streak != nullptr && streak->Complete != nullptr ? &streak->Complete->Owner() : nullptr;
}

// Without a controller the whole "streak" key is left out, whereas a closed chest popup is written
// as null inside it.
void WriteStreak(JsonWriter& out) {
    const StreakController* streak = StreakController::Instance;
    if (streak == nullptr) return;
    out.Key("streak").BeginObject();
    out.Key("shown").Bool(streak->IsShown());
    out.Key("count").Int(streak->CountStreak);
    out.Key("timeStreak").String(FormatDateTime(streak->TimeStreak));
    // Holds the indexes of claimed milestones, counted from 0, not a flag for each: with the first
    // and third claimed it is [0,2].
    out.Key("claimed").BeginArray();
    for (int32_t i = 0; i < streak->MilestoneCount(); ++i)
        if (streak->IsClaimed(i)) out.Int(i);
    out.EndArray();
    out.Key("chest");
    // The chest's Id is reported only while its popup is open.
    const StreakComplete* chest = streak->Complete;
    if (chest != nullptr && chest->IsOpen())
        out.Int(chest->Id);
    else
        out.Null();
    out.EndObject();
}

}  // namespace

void RegisterStreakCommands(SimDriver& driver) {
    driver.AddButton("StreakController.OnButtonClose", Tower, "ButtonClose");
    driver.AddButton("StreakComplete.OnButtonConfirm", ChestPopup, "ButtonConfirm");
    driver.AddState(WriteStreak);
}

}  // namespace hexolo
