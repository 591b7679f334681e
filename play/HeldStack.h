#pragma once

namespace hexolo {

class CellLane;

// How a stack held under the finger looks: it grows a little as if lifted toward the viewer,
// its shadow falls farther off and wider, and it is drawn over the board and the buttons.
namespace HeldStack {

inline constexpr float kLiftScale = 1.1f;
inline constexpr float kShadowScale = 1.18f;

// At the pick (after the cell's own pick-up glide has begun).
void Lift(CellLane& cell);
// At the drop or the return home: back to the resting look, eased.
void Settle(CellLane& cell);

}  // namespace HeldStack
}  // namespace hexolo
