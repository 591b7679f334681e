#pragma once

#include <string_view>
#include <vector>

namespace hexolo::synth {

// The game's short sounds and the looping drawing sound, by clip name; empty for a name that
// is not one of them.
std::vector<float> SynthesizeEffect(std::string_view name, int rate);

// Short-term loudness: the RMS of the loudest 50 ms of the clip.
float LoudestRms(const std::vector<float>& samples, int rate);

}  // namespace hexolo::synth
