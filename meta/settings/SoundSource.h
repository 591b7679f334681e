#pragma once

#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

namespace hexolo {

enum class RollOff { Logarithmic, Linear };

// A sound playing from an object: one clip, its volume and looping. A source with a lifetime
// destroys its object once that many seconds have passed; stopping or destroying it silences it.
class SoundSource : public Component {
  public:
    AudioPlayer* Player = nullptr;
    std::string Clip;
    float Volume = 1;
    bool Loop = false;
    RollOff RollOffMode = RollOff::Linear;
    float Lifetime = -1;  // seconds; below 0: kept until destroyed

    ~SoundSource() override;

    // Plays the clip from the start, replacing whatever this source was playing.
    void Play();
    void Stop();
    void SetVolume(float volume);
    bool IsPlaying() const;
    AudioHandle Handle() const { return handle_; }

    void Update(float dt) override;

  private:
    AudioHandle handle_ = kNoAudio;
    float age_ = 0;
};

}  // namespace hexolo
