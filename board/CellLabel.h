#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hexolo {

// A world-space text label on a cell (the lock score). Holds the text; the front end draws it.
class CellLabel : public Component {
  public:
    std::string Text;
};

}  // namespace hexolo
