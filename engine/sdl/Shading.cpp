#include "engine/sdl/Shading.h"

#include <algorithm>

namespace hexolo {

namespace {

constexpr float kAmbient = 0.42f;
const Vec3 kToLight = Vec3{-0.35f, 0.5f, -1.f}.Normalized();

float Lambert(const Vec3& n) {
    return kAmbient + (1.f - kAmbient) * std::max(0.f, Dot(n, kToLight));
}

const float kFrontShade = Lambert({0, 0, -1});

}  // namespace

Color ShadeFace(const Color& base, const Vec3& cameraSpaceNormal, float emission) {
    float shade = Lambert(cameraSpaceNormal.Normalized()) / kFrontShade;
    shade = Lerp(shade, 1.f, Clamp01(emission));
    return {std::min(1.f, base.r * shade), std::min(1.f, base.g * shade),
            std::min(1.f, base.b * shade), base.a};
}

}  // namespace hexolo
