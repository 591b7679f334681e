/*
 * Routes a clip name either to a song, rendered by RenderSong, or to SynthesizeEffect for
 * everything else. SongOf makes that choice for the whole file, so what counts as music, how a
 * clip is made and how its length is found stay in agreement.
 */
#include "engine/sdl/ClipSynth.h"

#include "engine/sdl/synth/SongRenderer.h"
#include "engine/sdl/synth/Songs.h"
#include "engine/sdl/synth/SoundEffects.h"

namespace hexolo {

namespace {

const synth::Song* SongOf(std::string_view name) {
    if (name == "background") return &synth::HomeSong();
    if (name == "backgroundDrawGame") return &synth::LevelSong();
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& ClipNames() {
    // The views point at string literals, so they stay valid for the whole run.
    static const std::vector<std::string_view> names = {"background",  "backgroundDrawGame",
                                                        "Win",         "Lose",
                                                        "Click",       "ClickPlay",
                                                        "ObjectSpawn", "Nhac",
                                                        "Dat",         "KetHop",
                                                        "Finish",      "Draw",
                                                        "DrawFinish",  "DrawComplete",
                                                        "WoodBreak",   "IceBreak",
                                                        "Hammer"};
    return names;
}

bool IsLoopClip(std::string_view name) {
    // "Draw" loops but is no song, so it is synthesized as an effect.
    return IsMusicClip(name) || name == "Draw";
}

bool IsMusicClip(std::string_view name) {
    return SongOf(name) != nullptr;
}

std::vector<float> SynthesizeClip(std::string_view name, int sampleRate,
                                  const std::atomic<bool>* stop) {
    if (sampleRate <= 0) return {};
    if (const synth::Song* song = SongOf(name)) return synth::RenderSong(*song, sampleRate, stop);
    // Effects don't receive `stop`; once begun they run to the end.
    return synth::SynthesizeEffect(name, sampleRate);
}

size_t ClipSampleCount(std::string_view name, int sampleRate) {
    if (sampleRate <= 0) return 0;
    if (const synth::Song* song = SongOf(name)) return synth::SongLength(*song, sampleRate);
    // An effect's length is found by synthesizing it and counting, so this costs as much as making
    // the clip.
    return synth::SynthesizeEffect(name, sampleRate).size();
}

}  // namespace hexolo
