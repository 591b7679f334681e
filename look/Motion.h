#pragma once

namespace hexolo {

// How long the swooping animations run (coins flying in, scrolls, pulses, shakes, the wheel):
// their durations go through Duration, which the reduced-motion switch shortens.
namespace Motion {

inline constexpr float ReducedScale = 0.2f;

// True while the player asked for reduced motion.
bool Reduced();
void SetReduced(bool reduced);
// The length factor of swooping animations: 1, or ReducedScale when reduced.
float Scale();
// `seconds` of a swooping animation at the current scale.
float Duration(float seconds);

}  // namespace Motion
}  // namespace hexolo
