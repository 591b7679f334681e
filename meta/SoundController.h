#pragma once

#include <string_view>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

namespace hexolo {

// Every sound effect, each a named clip at the sound switch's volume (some quieter). Without an
// audio player nothing plays.
class SoundController : public Component {
  public:
    static SoundController* Instance;

    AudioPlayer* Player = nullptr;

    SoundController();
    ~SoundController() override;

    // Plays `clip` once at `volume`; a volume of 0 or a missing clip plays nothing.
    void PlayOneShotClipAt(std::string_view clip, float volume);

    void PlaySoundClick();
    void PlaySoundClickPlay();
    void PlaySoundWin();
    void PlaySoundLose();
    void PlaySoundObjectSpawn();
    void PlaySoundKetHop(float TimeDelay = 0);
    void PlaySoundNhac();
    void PlaySoundDat();
    void PlaySoundFinish();
    void PlaySoundHammer();
    void PlaySoundIceBreak();
    void PlaySoundWoodBreak();
    void PlaySoundFinishDraw();
    void PlaySoundDraw();
    void StopSoundDraw();

  private:
    float Volume(float factor = 1.f) const;

    AudioHandle draw_ = kNoAudio;
};

}  // namespace hexolo
