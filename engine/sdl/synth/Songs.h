#pragma once

#include "engine/sdl/synth/Song.h"

namespace hexolo::synth {

// The home screen's music: F major, 88 beats a minute, cheerful and unhurried.
const Song& HomeSong();

// The music of a level (and of drawing): B minor / D major, 100 beats a minute, a steady
// plucked pulse that keeps the mind on the board.
const Song& LevelSong();

}  // namespace hexolo::synth
