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

    // Copies the first `count` materials of `mats` into the slots, as many as both have.
    void SetMaterials(const std::vector<MaterialRef>& mats, size_t count) {
        if (Materials.size() < count) Materials.resize(count);
        for (size_t i = 0; i < count && i < mats.size(); ++i) Materials[i] = mats[i];
    }
};

}  // namespace hexolo
