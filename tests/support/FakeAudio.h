/*
 * Stands in for the audio player in tests by recording calls in a map that a test can read, with
 * no sound made and no time passing.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioPlayer.h"

namespace hexolo::testing {

// Knows every clip, each one second long, and remembers what it was asked to do.
class FakeAudio : public AudioPlayer {
  public:
    struct Sound {
        std::string Clip;
        float Volume = 0;
        bool Loop = false;
        bool Playing = true;
    };

    AudioHandle Play(std::string_view clip, float volume, bool loop) override {
        // Handles count up from kNoAudio, so a played sound never gets that value. Playing keeps
        // its default of true.
        sounds[++last] = {std::string(clip), volume, loop};
        return last;
    }
    void Stop(AudioHandle h) override {
        // The check keeps an unknown handle from adding an entry, as operator[] would. A stopped
        // sound stays listed for inspection.
        if (sounds.count(h)) sounds[h].Playing = false;
    }
    void SetVolume(AudioHandle h, float volume) override {
        if (sounds.count(h)) sounds[h].Volume = volume;
    }
    bool IsPlaying(AudioHandle h) const override {
        auto it = sounds.find(h);
        return it != sounds.end() && it->second.Playing;
    }
    bool HasClip(std::string_view) const override { return true; }
    float ClipLength(std::string_view) const override { return 1.f; }

    std::map<AudioHandle, Sound> sounds;
    AudioHandle last = kNoAudio;
};

}  // namespace hexolo::testing
