#pragma once

#include <cstdint>
#include <string_view>

namespace hexolo {

// A playing sound; 0 means "nothing is playing". Handles are never reused, so a stale one
// stops or changes nothing.
using AudioHandle = uint64_t;
constexpr AudioHandle kNoAudio = 0;

// Plays named clips. The set of clips is the implementation's; an unknown name plays nothing.
class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;
    // volume 0..1; a looping sound plays until stopped.
    virtual AudioHandle Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(AudioHandle handle) = 0;
    virtual void SetVolume(AudioHandle handle, float volume) = 0;
    virtual bool IsPlaying(AudioHandle handle) const = 0;
    virtual bool HasClip(std::string_view clip) const = 0;
    // Seconds; 0 for an unknown clip.
    virtual float ClipLength(std::string_view clip) const = 0;
};

// Silence: knows no clips and plays nothing (headless builds and tests).
class NullAudioPlayer : public AudioPlayer {
  public:
    AudioHandle Play(std::string_view, float, bool) override { return kNoAudio; }
    void Stop(AudioHandle) override {}
    void SetVolume(AudioHandle, float) override {}
    bool IsPlaying(AudioHandle) const override { return false; }
    bool HasClip(std::string_view) const override { return false; }
    float ClipLength(std::string_view) const override { return 0.f; }
};

}  // namespace hexolo
