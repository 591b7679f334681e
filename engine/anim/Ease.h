#pragma once

#include <functional>

namespace hexolo {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve.
float ApplyEase(Ease ease, float t);

// A curve given by the scene (for example a designer's animation curve).
using EaseCurve = std::function<float(float)>;

}  // namespace hexolo
