/*
 * Plays named clips through an optional audio player, scaling each volume by the static sound
 * switch. One-shot effects all pass through one guarded method, while the drawing sound is a loop
 * whose handle is kept so that it can be adjusted and stopped later.
 */
#include "meta/SoundController.h"

#include "meta/SettingController.h"

namespace hexolo {

SoundController* SoundController::Instance = nullptr;

SoundController::SoundController() {
    if (Instance == nullptr) Instance = this;
}

SoundController::~SoundController() {
    // The loop does not end by itself, so it is stopped here. A Player that is set must therefore
    // still be alive at this point.
    if (Player != nullptr && draw_ != kNoAudio) Player->Stop(draw_);
    if (Instance == this) Instance = nullptr;
}

float SoundController::Volume(float factor) const {
    // The switch is 1 or 0, so a factor of 0.7 gives 0.7 when sound is on and 0 when it is off.
    return factor * static_cast<float>(SettingController::Sound);
}

void SoundController::PlayOneShotClipAt(std::string_view clip, float volume) {
    if (Player == nullptr || volume <= 0.f || !Player->HasClip(clip)) return;
    Player->Play(clip, volume, false);
}

void SoundController::PlaySoundClick() {
    PlayOneShotClipAt("Click", Volume());
}
void SoundController::PlaySoundClickPlay() {
    PlayOneShotClipAt("ClickPlay", Volume());
}
void SoundController::PlaySoundWin() {
    PlayOneShotClipAt("Win", Volume());
}
void SoundController::PlaySoundLose() {
    PlayOneShotClipAt("Lose", Volume());
}
void SoundController::PlaySoundObjectSpawn() {
    PlayOneShotClipAt("ObjectSpawn", Volume());
}
// The delay is accepted and has no effect: the tile calls this when its flip begins.
void SoundController::PlaySoundKetHop(float /*TimeDelay*/) {
    PlayOneShotClipAt("KetHop", Volume());
}
void SoundController::PlaySoundNhac() {
    PlayOneShotClipAt("Nhac", Volume(0.4f));
}
void SoundController::PlaySoundDat() {
    PlayOneShotClipAt("Dat", Volume(0.7f));
}
void SoundController::PlaySoundFinish() {
    PlayOneShotClipAt("Finish", Volume(0.7f));
}
void SoundController::PlaySoundHammer() {
    PlayOneShotClipAt("Hammer", Volume(0.7f));
}
void SoundController::PlaySoundIceBreak() {
    PlayOneShotClipAt("IceBreak", Volume());
}
void SoundController::PlaySoundWoodBreak() {
    PlayOneShotClipAt("WoodBreak", Volume());
}
void SoundController::PlaySoundFinishDraw() {
    PlayOneShotClipAt("DrawFinish", Volume());
}

void SoundController::PlaySoundDraw() {
    // This bypasses the one-shot guard, so with the switch off the loop still runs, at volume 0.
    if (Player == nullptr) return;
    // One looping source, reused; its volume follows the switch each time drawing starts.
    if (draw_ != kNoAudio && Player->IsPlaying(draw_)) {
        Player->SetVolume(draw_, Volume());
        return;
    }
    draw_ = Player->Play("Draw", Volume(), true);
}

void SoundController::StopSoundDraw() {
    // Clearing the handle makes a repeated stop, or the destructor after it, do nothing.
    if (Player == nullptr || draw_ == kNoAudio) return;
    Player->Stop(draw_);
    draw_ = kNoAudio;
}

}  // namespace hexolo
