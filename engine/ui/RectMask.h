#pragma once

#include "engine/core/Component.h"

namespace hexolo {

// Clips what the children of its object draw (and where they take presses) to its object's
// rectangle, as a scroll view's viewport does: a glint sweeping inside a button, for example.
class RectMask : public Component {};

}  // namespace hexolo
