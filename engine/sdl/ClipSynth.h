#pragma once

#include <string_view>
#include <vector>

namespace hexolo {

// The game's sound clips, made in code rather than shipped as files: one-shot effects plus the
// looping drawing sound and the two music loops ("background" at home, "backgroundDrawGame" in
// a level). Names are the sound controller's clip names.
const std::vector<std::string_view>& ClipNames();
bool IsLoopClip(std::string_view name);

// Mono samples in -1..1 at `sampleRate`; empty for an unknown name. The same name always gives
// the same samples. Loop clips end where they begin, so they repeat without a click.
std::vector<float> SynthesizeClip(std::string_view name, int sampleRate);

}  // namespace hexolo
