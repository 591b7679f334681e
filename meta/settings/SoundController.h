#pragma once

#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class SoundSource;

// Every sound effect and the background music. Effects play from temporary objects under this
// one, at the sound switch's volume (some quieter); the music player NhacNen loops one track at
// the music switch's volume. Clips are names the audio player knows; an empty one is missing.
class SoundController : public Component {
  public:
    static SoundController* Instance;

    AudioPlayer* Player = nullptr;

    std::string background = "background";
    std::string backgroundDrawGame = "backgroundDrawGame";
    std::string Win = "Win";
    std::string Lose = "Lose";
    std::string Click = "Click";
    std::string ClickPlay = "ClickPlay";
    std::string ObjectSpawn = "ObjectSpawn";
    std::string Nhac = "Nhac";
    std::string Dat = "Dat";
    std::string KetHop = "KetHop";
    std::string Finish = "Finish";
    std::string Draw = "Draw";
    std::string DrawFinish = "DrawFinish";
    std::string DrawComplete = "DrawComplete";
    std::string WoodBreak = "WoodBreak";
    std::string IceBreak = "IceBreak";
    std::string Hammer = "Hammer";

    SoundSource* NhacNen = nullptr;    // the music player, made by PlayMusic
    SoundSource* SoundDraw = nullptr;  // the drawing loop, made by the first PlaySoundDraw

    SoundController();
    ~SoundController() override;

    void Start() override;

    // A temporary object `name` under this one plays `audioClip` once and is destroyed after
    // the clip's length. Nothing is made at volume 0 or for a missing clip. The delay is
    // accepted and has no effect.
    void PlayOneShotClipAt(const std::string& audioClip, Vec3 postion, float volume,
                           const std::string& name, float TimeDelay = 0);
    // The same, looping and kept; made even at volume 0. Null for a missing clip.
    SoundSource* PlayLoopShotClipAt(const std::string& audioClip, Vec3 postion, float volume,
                                    const std::string& name);

    void PlayMusic();
    void ShowHomeMusic();
    void ShowDrawAndGameMusic();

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
    bool HasClip(const std::string& clip) const;
    SoundSource* MakeSource(const std::string& clip, Vec3 position, float volume,
                            const std::string& name, bool loop);
    // An effect at `factor` times the sound switch, its object named after the clip.
    void Effect(const std::string& clip, float factor = 1.f);
    void SwitchMusic(const std::string& clip);
};

}  // namespace hexolo
