/*
 * Maps linear progress to eased progress with one closed formula per curve, holding no state. The
 * input is not clamped, so callers keep t within 0 to 1.
 */
#include "engine/anim/Ease.h"

#include <cmath>

namespace hexolo {

float ApplyEase(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    // Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42, and
    // OutBack, its mirror image, peaks near 1.1.
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace hexolo
