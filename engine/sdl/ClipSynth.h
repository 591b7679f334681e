#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

namespace hexolo {

// The game's sound clips, made in code rather than shipped as files: one-shot effects plus the
// looping drawing sound and the two music loops ("background" at home, "backgroundDrawGame" in
// a level). Names are the sound controller's clip names.
const std::vector<std::string_view>& ClipNames();
bool IsLoopClip(std::string_view name);

// The two pieces of music: a minute and more each, and a few hundred milliseconds to
// synthesize, so a player renders them away from the frame loop.
bool IsMusicClip(std::string_view name);

// Mono samples in -1..1 at `sampleRate`; empty for an unknown name. The same name always gives
// the same samples. Loop clips end where they begin, so they repeat without a click. Safe to
// call from several threads at once; music stops early, giving nothing, once `*stop` is true.
std::vector<float> SynthesizeClip(std::string_view name, int sampleRate,
                                  const std::atomic<bool>* stop = nullptr);

// The number of samples SynthesizeClip gives, without synthesizing the music.
size_t ClipSampleCount(std::string_view name, int sampleRate);

}  // namespace hexolo
