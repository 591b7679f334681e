#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/sdl/synth/Song.h"

namespace hexolo::synth {

// Samples in one pass through the song at `rate`.
size_t SongLength(const Song& song, int rate);

// The song as one mono loop, its loudest sample at `Song::Peak`. Notes and echoes that ring
// past the end continue at the start, so the loop repeats without a seam. Gives up and returns
// nothing once `*stop` (when given) turns true.
std::vector<float> RenderSong(const Song& song, int rate, const std::atomic<bool>* stop = nullptr);

}  // namespace hexolo::synth
