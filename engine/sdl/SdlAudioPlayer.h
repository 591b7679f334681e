#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioPlayer.h"

struct Mix_Chunk;

namespace hexolo {

// Plays the synthesized clips through SDL2_mixer. When no audio device opens, every clip is
// still known (with its length) but plays as silence.
class SdlAudioPlayer : public AudioPlayer {
  public:
    SdlAudioPlayer();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    bool HasDevice() const { return open_; }

    AudioHandle Play(std::string_view clip, float volume, bool loop) override;
    void Stop(AudioHandle handle) override;
    void SetVolume(AudioHandle handle, float volume) override;
    bool IsPlaying(AudioHandle handle) const override;
    bool HasClip(std::string_view clip) const override;
    float ClipLength(std::string_view clip) const override;

  private:
    struct Clip {
        std::vector<uint8_t> Bytes;  // the device's format; the chunk points into it
        Mix_Chunk* Chunk = nullptr;
        float Seconds = 0;
    };
    void Load(int rate, int channels);
    int ChannelOf(AudioHandle handle) const;

    bool subsystem_ = false;
    bool open_ = false;
    std::unordered_map<std::string, Clip> clips_;
    std::vector<AudioHandle> channelHandles_;
    AudioHandle next_ = 1;
};

}  // namespace hexolo
