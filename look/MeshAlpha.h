#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace hexolo {

// The opacity of the mesh on this object, for fades: reads and sets the alpha of its renderer's
// materials (each mesh made by look/Effects has materials of its own).
class MeshAlpha : public Component, public HasAlpha {
  public:
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
};

}  // namespace hexolo
