/*
 * Lets a fade drive a mesh's opacity: reading takes the first material, writing sets every
 * material present.
 */
#include "look/MeshAlpha.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo {

float MeshAlpha::GetAlpha() const {
    const MeshRenderer* mesh = Owner().GetComponent<MeshRenderer>();
    // With no material to read, the mesh reports itself as fully opaque.
    if (mesh == nullptr || mesh->Materials.empty() || mesh->Materials[0] == nullptr) return 1;
    return mesh->Materials[0]->BaseColor.a;
}

void MeshAlpha::SetAlpha(float alpha) {
    MeshRenderer* mesh = Owner().GetComponent<MeshRenderer>();
    if (mesh == nullptr) return;
    for (const MaterialRef& material : mesh->Materials)
        if (material != nullptr) material->BaseColor.a = alpha;
}

}  // namespace hexolo
