/*
 * Shows the shadow while the holder has at least one active child; children that are present but
 * inactive count as an empty stack.
 */
#include "board/StackShadow.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo {

void StackShadow::Update(float) {
    if (Holder == nullptr || Shadow == nullptr) return;
    const auto& children = Holder->Children();
    Shadow->Visible = std::any_of(children.begin(), children.end(),
                                  [](const Object* o) { return o->ActiveSelf(); });
}

}  // namespace hexolo
