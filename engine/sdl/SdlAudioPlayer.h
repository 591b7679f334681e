#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/sdl/MixLimiter.h"

struct Mix_Chunk;

namespace hexolo {

// Plays the synthesized clips through SDL2_mixer, mixed through a limiter so that many sounds
// at once never clip. The short clips are made when the player is; the music takes a few
// hundred milliseconds, so it is made on threads of its own, and music asked for before it is
// ready starts as soon as it is (it counts as playing meanwhile). When no audio device opens,
// every clip is still known (with its length) but plays as silence.
class SdlAudioPlayer : public AudioPlayer {
  public:
    SdlAudioPlayer();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    bool HasDevice() const { return open_; }
    // Blocks until the music is made (or failed); for tests and tools.
    void WaitForMusic();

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
        bool Making = false;  // still being synthesized on a music thread
    };
    // A play of music that is not made yet.
    struct Waiting {
        AudioHandle Handle;
        std::string Clip;
        float Volume;
        bool Loop;
    };
    void Load(int rate, int channels);
    void MakeMusic(std::string name, int rate, int channels);
    void Install(Clip& clip, const std::vector<float>& mono, int channels, const char* name);
    AudioHandle Start(const Clip& clip, AudioHandle handle, float volume, bool loop);
    int ChannelOf(AudioHandle handle) const;
    static void PostMix(void* self, uint8_t* stream, int length);

    bool subsystem_ = false;
    bool open_ = false;
    int channels_ = 2;
    MixLimiter limiter_;
    // Guards everything below: the music threads install their clips and start waiting plays.
    mutable std::mutex mutex_;
    std::condition_variable made_;
    std::unordered_map<std::string, Clip>
        clips_;  // every name from the start; only contents change
    std::vector<AudioHandle> channelHandles_;
    std::vector<Waiting> waiting_;
    AudioHandle next_ = 1;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> musicThreads_;
};

}  // namespace hexolo
