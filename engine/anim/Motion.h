#pragma once

namespace hexolo {

// How much the game's swooping animations move: the one switch the "reduced motion" setting
// turns. Effects take their lengths through Seconds, so at a smaller scale they are shorter,
// and at 0 they end at once (a burst shows no particles, a number does not float).
namespace Motion {

// 1 normally; 0 to 1 when motion is reduced.
float Scale();
// Clamped to [0, 1].
void SetScale(float scale);
// A full-length animation's time at the current scale.
float Seconds(float fullSeconds);
// A frame's time for a motion that must still play out whole (a coin's flight, the wheel's
// turn): sped up as motion is reduced, at most five times.
float Faster(float dt);

// Full lengths of the level's effects, in seconds.
inline constexpr float kLift = 0.12f;        // a picked stack rising under the finger
inline constexpr float kLand = 0.18f;        // a placed stack settling onto its cell
inline constexpr float kBurst = 0.7f;        // a clear's particles
inline constexpr float kScoreFloat = 0.9f;   // a clear's "+N" rising and fading
inline constexpr float kScorePulse = 0.25f;  // the score bar swelling as a pencil lands
inline constexpr float kCelebration = 1.5f;  // the win's fireworks before the result

}  // namespace Motion
}  // namespace hexolo
