// Cost of making the game's clips at 44.1 kHz, as the SDL player does when it opens:
//   Effects        every short clip and the drawing loop, made before the first frame
//   Music/<name>   one piece of music, made on a thread of its own while the game starts
// Goal: Effects under 20 ms (they delay the first frame); each piece of music under a second
// (the music starts that long after the game).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/sdl/ClipSynth.h"

using namespace hexolo;

namespace {

constexpr int kRate = 44100;

void Effects(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : ClipNames())
            if (!IsMusicClip(name)) benchmark::DoNotOptimize(SynthesizeClip(name, kRate));
}
BENCHMARK(Effects)->Unit(benchmark::kMillisecond);

void Music(benchmark::State& state, const char* name) {
    size_t samples = 0;
    for (auto _ : state) {
        std::vector<float> music = SynthesizeClip(name, kRate);
        samples = music.size();
        benchmark::DoNotOptimize(music.data());
    }
    state.counters["seconds"] = static_cast<double>(samples) / kRate;
}
BENCHMARK_CAPTURE(Music, background, "background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Music, backgroundDrawGame, "backgroundDrawGame")->Unit(benchmark::kMillisecond);

}  // namespace
