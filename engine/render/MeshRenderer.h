#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hexolo {

// Draws a mesh at its object's world transform, one material per submesh slot.
class MeshRenderer : public Component {
  public:
    MeshRef MeshData;
    std::vector<MaterialRef> Materials;
    bool Visible = true;
    // Sorted as if this much nearer to the viewer (camera units), without moving on screen: for
    // marks lying on a surface (cracks, seams), which must come before the surface's own face
    // wherever on it they lie.
    float DepthBias = 0;

    // Copies the first `count` materials of `mats` into the slots, as many as both have.
    void SetMaterials(const std::vector<MaterialRef>& mats, size_t count) {
        if (Materials.size() < count) Materials.resize(count);
        for (size_t i = 0; i < count && i < mats.size(); ++i) Materials[i] = mats[i];
    }
};

}  // namespace hexolo
