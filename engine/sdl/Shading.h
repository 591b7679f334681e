#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

// The fixed light of the mesh pass, in camera space (x right, y up, +z away from the viewer):
// from the upper left, in front of the scene. A face turned straight at the viewer keeps its
// material's colour; faces turned toward the light get a little brighter, others darker.
Color ShadeFace(const Color& base, const Vec3& cameraSpaceNormal, float emission);

}  // namespace hexolo
