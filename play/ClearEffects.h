#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class Object;

// The payoff of a clear: a burst of the run's colour where it stood, and its points ("+N")
// rising from it and fading. Bursts and labels are kept and used again. Lengths come from
// Motion; with motion off nothing is shown.
class ClearEffects : public Component {
  public:
    static constexpr float kRise = 0.9f;       // world units the points rise
    static constexpr float kLabelSize = 0.5f;  // text height, world units
    static constexpr float kPulse = 0.14f;     // the score bar's swell, a share of its size

    // `at` in world space; shown once `delay` seconds have passed (the moment the run goes).
    void Show(const Vec3& at, Color colour, int32_t points, float delay);
    // The score bar swells and settles (a pencil has landed on it).
    static void PulseScoreBar(Object& bar);

  private:
    struct Kept {
        Handle<Object> Effect;
        double FreeAt = 0;  // world time it has played out by
    };
    // One that has played out, or a new one from `make`.
    Object* Take(std::vector<Kept>& kept, double busyUntil, Object* (ClearEffects::*make)());
    Object* MakeBurst();
    Object* MakeLabel();

    std::vector<Kept> bursts_, labels_;
};

}  // namespace hexolo
