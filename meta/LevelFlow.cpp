/*
 * Holds the shared pointer through which other code reaches the level.
 */
#include "meta/LevelFlow.h"

namespace hexolo {

LevelFlow* LevelFlow::Instance = nullptr;

}  // namespace hexolo
