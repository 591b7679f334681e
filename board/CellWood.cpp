/*
 * Plays one break of a wood cover: the old layers stay through the delay, then layers, sound and
 * burst change together.
 */
#include "board/CellWood.h"

#include "board/BoardHost.h"
#include "board/ItemCrack.h"
#include "engine/core/Object.h"

namespace hexolo {

void CellWood::SetLayers(int32_t count) {
    // Layers add up: count 2 keeps indices 0 and 1 active, 0 hides all.
    for (size_t i = 0; i < WoodObject.size(); ++i)
        if (WoodObject[i] != nullptr) WoodObject[i]->SetActive(static_cast<int32_t>(i) < count);
}

void CellWood::Show(int32_t CountWood, float TimeDelay) {
    StartRoutine(Break(CountWood, TimeDelay));
}

Routine CellWood::Break(int32_t count, float delay) {
    co_await WaitSeconds(delay);
    SetLayers(count);
    if (BoardHost::Instance != nullptr) BoardHost::Instance->PlaySoundWoodBreak();
    ItemCrack::ShowAt(CrackObject, count);
}

}  // namespace hexolo
