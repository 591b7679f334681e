#pragma once

#include <string>
#include <vector>

#include "engine/sdl/synth/Song.h"

namespace hexolo::synth {

// What is wrong with the written song: bad notation, lines that do not fill their section.
// Empty when nothing is.
std::vector<std::string> CheckSong(const Song& song);

}  // namespace hexolo::synth
