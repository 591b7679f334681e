/*
 * Ties one playing sound to a component: Play keeps the audio handle, and the other calls reach
 * the player only while it is held.
 */
#include "meta/settings/SoundSource.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo {

SoundSource::~SoundSource() {
    Stop();
}

void SoundSource::Play() {
    Stop();
    if (Player != nullptr) handle_ = Player->Play(Clip, Volume, Loop);
}

void SoundSource::Stop() {
    if (Player != nullptr && handle_ != kNoAudio) Player->Stop(handle_);
    // Cleared so that a repeated Stop, as from Play or the destructor, does nothing.
    handle_ = kNoAudio;
}

void SoundSource::SetVolume(float volume) {
    Volume = volume;
    if (Player != nullptr && handle_ != kNoAudio) Player->SetVolume(handle_, volume);
}

bool SoundSource::IsPlaying() const {
    return Player != nullptr && handle_ != kNoAudio && Player->IsPlaying(handle_);
}

void SoundSource::Update(float dt) {
    if (Lifetime < 0) return;
    age_ += dt;
    // A lifetime of 0 ends at the first update.
    if (age_ >= Lifetime) GetWorld().Destroy(&Owner());
}

}  // namespace hexolo
