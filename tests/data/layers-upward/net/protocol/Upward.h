#pragma once
// The shared protocol code knows nothing of the engine.
#include "engine/core/World.h"
