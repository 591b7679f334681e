/*
 * Keeps one process-wide motion scale, from which effect lengths and sped-up frame times are
 * derived.
 */
#include "engine/anim/Motion.h"

#include <algorithm>
#include <atomic>

namespace hexolo::Motion {

namespace {
// Relaxed access suffices because no other data is published through this value.
std::atomic<float> scale{1.f};
}

float Scale() {
    return scale.load(std::memory_order_relaxed);
}

void SetScale(float value) {
    scale.store(std::clamp(value, 0.f, 1.f), std::memory_order_relaxed);
}

float Seconds(float fullSeconds) {
    return fullSeconds * Scale();
}

float Faster(float dt) {
    // Also keeps the divisor above zero: at scale 0, dt becomes dt / 0.2.
    constexpr float kFastest = 0.2f;  // five times
    return dt / std::max(Scale(), kFastest);
}

}  // namespace hexolo::Motion
