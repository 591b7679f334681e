#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

// The fixed light of the mesh pass, in camera space (x right, y up, +z away from the viewer):
// from the upper left, in front of the scene. A face turned straight at the viewer keeps its
// material's colour; faces turned away from the light get darker, and faces turned toward it
// catch a highlight that lightens them toward white (so bright colours show it too, where a
// multiplied colour would only clip).
Color ShadeFace(const Color& base, const Vec3& cameraSpaceNormal, float emission);

}  // namespace hexolo
