#pragma once
// A screen may not reach into the level controller.
#include "play/GameController.h"
