#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace hexolo {

// A short text drawn in the scene at its object's world position, centred, facing the
// viewer and above the meshes (a lock's score, for example). Size is the text height in world
// units.
class WorldLabel : public Component {
  public:
    std::string Text;
    Color Tint = Color::White();
    float Size = 0.22f;
    bool Bold = true;
};

}  // namespace hexolo
