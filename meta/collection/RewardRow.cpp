/*
 * Converts between the scroll content's x offset and a float cell index, and keeps the row on a
 * cell. Start hooks the drag events: a drag cancels a running glide, and its release starts a new
 * one through ScrollTo. Update pulls the content back while a drag goes past either end.
 */
#include "meta/collection/RewardRow.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Motion.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"

namespace hexolo {

float RewardRow::Position() const {
    if (Scroll == nullptr || CellWidth <= 0) return 0;
    // Inverse of ContentX: with cells 260 wide, cell 2 sits at x = -650, and 650 / 260 - 0.5 gives
    // 2 again.
    return -Scroll->ContentPosition().x / CellWidth - 0.5f;
}

void RewardRow::SetPosition(float index) {
    if (Scroll == nullptr) return;
    // A glide still running would overwrite the jump on its next step.
    GetWorld().Tweens().Cancel(static_cast<const Component*>(this));
    const float clamped = std::clamp(index, 0.f, static_cast<float>(std::max(0, Count - 1)));
    Scroll->StopMovement();
    Scroll->SetContentPosition({ContentX(clamped), Scroll->ContentPosition().y});
}

void RewardRow::ScrollTo(int32_t index, float time) {
    if (Scroll == nullptr) return;
    const float to = static_cast<float>(std::clamp(index, 0, std::max(0, Count - 1)));
    GetWorld().Tweens().Cancel(static_cast<const Component*>(this));
    GetWorld().Tweens().Value(this, Position(), to, Motion::Seconds(time), [this](float v) {
        if (Scroll != nullptr)
            Scroll->SetContentPosition({ContentX(v), Scroll->ContentPosition().y});
    });
}

void RewardRow::Start() {
    // hooked_ keeps a second Start from adding the listeners twice.
    if (Scroll == nullptr || hooked_) return;
    hooked_ = true;
    Scroll->OnBeginDrag.AddListener(
        [this] { GetWorld().Tweens().Cancel(static_cast<const Component*>(this)); });
    Scroll->OnEndDrag.AddListener(
        [this] { ScrollTo(static_cast<int32_t>(std::lround(Position())), SnapTime); });
}

void RewardRow::Update(float /*dt*/) {
    // A drag may not leave the row.
    if (Scroll == nullptr || !Scroll->IsDragging()) return;
    const float p = Position();
    const float last = static_cast<float>(std::max(0, Count - 1));
    if (p < 0 || p > last) SetPosition(std::clamp(p, 0.f, last));
}

}  // namespace hexolo
