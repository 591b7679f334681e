#pragma once

#include "engine/core/Component.h"

namespace hexolo {

// While enabled, the meshes of its object and of everything below it are drawn after the UI
// canvases, over them: a stack held under the finger stays in sight over the buttons.
class AboveUi : public Component {};

}  // namespace hexolo
