/*
 * Plays one break of an ice cover: the old look stays through the delay, then look, sound and
 * burst change together.
 */
#include "board/CellIce.h"

#include "board/BoardHost.h"
#include "board/ItemCrack.h"
#include "engine/core/Object.h"

namespace hexolo {

void CellIce::SetStage(int32_t count) {
    // Look i stands for count i + 1, so 2 leaves only index 1 active.
    for (size_t i = 0; i < IceObject.size(); ++i)
        if (IceObject[i] != nullptr) IceObject[i]->SetActive(count == static_cast<int32_t>(i) + 1);
}

void CellIce::Show(int32_t CountIce, float TimeDelay) {
    StartRoutine(Break(CountIce, TimeDelay));
}

Routine CellIce::Break(int32_t count, float delay) {
    co_await WaitSeconds(delay);
    SetStage(count);
    if (BoardHost::Instance != nullptr) BoardHost::Instance->PlaySoundIceBreak();
    ItemCrack::ShowAt(CrackObject, count);
}

}  // namespace hexolo
