#pragma once

#include "engine/render/WorldLabel.h"

namespace hexolo {

// The label on a lock cell that shows its lock score.
class CellLabel : public WorldLabel {};

}  // namespace hexolo
