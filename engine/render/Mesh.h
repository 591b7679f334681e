#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

namespace hexolo {

// Triangle mesh in an object's local space. Each submesh is drawn with the material of the
// same slot on the renderer; triangles wind counter-clockwise seen from outside.
struct Mesh {
    struct SubMesh {
        std::vector<uint32_t> Indices;  // three per triangle
    };
    std::vector<Vec3> Positions;
    std::vector<SubMesh> SubMeshes;
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace hexolo
