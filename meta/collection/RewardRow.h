#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class ScrollRect;

// The milestone row's snapping scroller: cells CellWidth apart side by side in the scroll view's
// content; its position is the cell at the view's centre as a float index. A drag moves it
// freely within the row and settles on the nearest cell when released.
class RewardRow : public Component {
  public:
    static constexpr float SnapTime = 0.1f;

    float CellWidth = 260;
    int32_t Count = 0;
    ScrollRect* Scroll = nullptr;

    // The cell at the centre, 0..Count - 1 (a float between two cells while moving).
    float Position() const;
    // Glides to a cell (clamped to the row) over `time` seconds, linear.
    void ScrollTo(int32_t index, float time);
    // Jumps there.
    void SetPosition(float index);

    void Start() override;
    void Update(float dt) override;

  private:
    float ContentX(float index) const { return -CellWidth * (index + 0.5f); }
    bool hooked_ = false;
};

}  // namespace hexolo
