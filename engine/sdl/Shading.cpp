#include "engine/sdl/Shading.h"

#include <algorithm>

namespace hexolo {

namespace {

constexpr float kAmbient = 0.42f;
const Vec3 kToLight = Vec3{-0.35f, 0.5f, -1.f}.Normalized();
// How strongly a face turned toward the light lightens: a top leaning back 35 degrees goes about
// a seventh of the way to white, a face turned straight at the light about a quarter.
constexpr float kHighlight = 2.5f;

float Lambert(const Vec3& n) {
    return kAmbient + (1.f - kAmbient) * std::max(0.f, Dot(n, kToLight));
}

const float kFrontShade = Lambert({0, 0, -1});

}  // namespace

Color ShadeFace(const Color& base, const Vec3& cameraSpaceNormal, float emission) {
    float shade = Lambert(cameraSpaceNormal.Normalized()) / kFrontShade;
    shade = Lerp(shade, 1.f, Clamp01(emission));
    if (shade <= 1.f) return {base.r * shade, base.g * shade, base.b * shade, base.a};
    const float lift = std::min(1.f, (shade - 1.f) * kHighlight);
    return {Lerp(base.r, 1.f, lift), Lerp(base.g, 1.f, lift), Lerp(base.b, 1.f, lift), base.a};
}

}  // namespace hexolo
