/*
 * Plays clips through SoundSource components on child objects of this one. Effects get a source
 * with a lifetime that removes itself, while the music and the drawing loop keep one source each
 * and reuse it. Volumes come from the switches in SettingController at the moment a sound starts,
 * so a source that is already running must be told of a change through SetVolume. Player has to be
 * set before Start for the music to begin there.
 */
#include "meta/settings/SoundController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundSource.h"

namespace hexolo {

SoundController* SoundController::Instance = nullptr;

namespace {

// The win and lose sources share this object name, unlike those made by Effect, which take the
// clip's.
constexpr const char* kWinLoseName = "AnHang";

float SoundVolume(float factor = 1.f) {
    return factor * static_cast<float>(SettingController::Sound);
}

}  // namespace

SoundController::SoundController() {
    if (Instance == nullptr) Instance = this;
}

SoundController::~SoundController() {
    if (Instance == this) Instance = nullptr;
}

void SoundController::Start() {
    PlayMusic();
}

bool SoundController::HasClip(const std::string& clip) const {
    // Once this returns true, callers may use Player without a null check of their own.
    return Player != nullptr && !clip.empty() && Player->HasClip(clip);
}

SoundSource* SoundController::MakeSource(const std::string& clip, Vec3 position, float volume,
                                         const std::string& name, bool loop) {
    Object* object = GetWorld().CreateObject(name, &Owner());
    object->SetPosition(position);
    auto* source = object->AddComponent<SoundSource>();
    // The fields must be set before Play, which hands the clip, volume and loop flag to the
    // player.
    source->Player = Player;
    source->Clip = clip;
    source->Volume = volume;
    source->Loop = loop;
    source->RollOffMode = RollOff::Linear;
    source->Play();
    return source;
}

void SoundController::PlayOneShotClipAt(const std::string& audioClip, Vec3 postion, float volume,
                                        const std::string& name, float /*TimeDelay*/) {
    // A muted effect stops here, so no object is created for it.
    if (volume <= 0.f || !HasClip(audioClip)) return;
    SoundSource* source = MakeSource(audioClip, postion, volume, name, false);
    // Makes the source temporary: its Update destroys the object once this time has passed.
    source->Lifetime = Player->ClipLength(audioClip);
}

SoundSource* SoundController::PlayLoopShotClipAt(const std::string& audioClip, Vec3 postion,
                                                 float volume, const std::string& name) {
    // Volume is not tested here, so a muted loop still exists and SetVolume can make it audible
    // later.
    if (!HasClip(audioClip)) return nullptr;
    return MakeSource(audioClip, postion, volume, name, true);
}

void SoundController::PlayMusic() {
    // Repeated calls keep the running player. If the clip was missing, the pointer is still null
    // and the next call tries again.
    if (NhacNen != nullptr) return;
    NhacNen = PlayLoopShotClipAt(background, {}, static_cast<float>(SettingController::Music),
                                 "background");
}

void SoundController::SwitchMusic(const std::string& clip) {
    // Without a player, one is first made on the `background` clip and then moved to the wanted
    // track below; if that fails there is nothing to switch.
    if (NhacNen == nullptr) {
        PlayMusic();
        if (NhacNen == nullptr) return;
    }
    // An unknown clip leaves the current track playing.
    if (!HasClip(clip)) return;
    NhacNen->Clip = clip;
    NhacNen->Volume = static_cast<float>(SettingController::Music);
    // Restarts from the beginning, even for the track already playing, and passes on the Volume
    // set above.
    NhacNen->Play();
}

void SoundController::ShowHomeMusic() {
    SwitchMusic(background);
}

void SoundController::ShowDrawAndGameMusic() {
    SwitchMusic(backgroundDrawGame);
}

void SoundController::Effect(const std::string& clip, float factor) {
    // With the switch at 1, a factor of 0.7 plays at 0.7; at 0 the product is 0 and nothing is
    // made.
    PlayOneShotClipAt(clip, {}, SoundVolume(factor), clip);
}

void SoundController::PlaySoundClick() {
    Effect(Click);
}
void SoundController::PlaySoundClickPlay() {
    Effect(ClickPlay);
}
void SoundController::PlaySoundWin() {
    PlayOneShotClipAt(Win, {}, SoundVolume(), kWinLoseName);
}
void SoundController::PlaySoundLose() {
    PlayOneShotClipAt(Lose, {}, SoundVolume(), kWinLoseName);
}
void SoundController::PlaySoundObjectSpawn() {
    Effect(ObjectSpawn);
}
// The tile calls this when its flight begins, so the delay has already passed.
void SoundController::PlaySoundKetHop(float TimeDelay) {
    PlayOneShotClipAt(KetHop, {}, SoundVolume(), KetHop, TimeDelay);
}
void SoundController::PlaySoundNhac() {
    Effect(Nhac, 0.4f);
}
void SoundController::PlaySoundDat() {
    Effect(Dat, 0.7f);
}
void SoundController::PlaySoundFinish() {
    Effect(Finish, 0.7f);
}
void SoundController::PlaySoundHammer() {
    Effect(Hammer, 0.7f);
}
void SoundController::PlaySoundIceBreak() {
    Effect(IceBreak);
}
void SoundController::PlaySoundWoodBreak() {
    Effect(WoodBreak);
}
void SoundController::PlaySoundFinishDraw() {
    Effect(DrawFinish);
}

void SoundController::PlaySoundDraw() {
    if (SoundDraw == nullptr) {
        SoundDraw = PlayLoopShotClipAt(Draw, {}, SoundVolume(), Draw);
        return;
    }
    // The sound switch may have changed since the loop was made or last played.
    SoundDraw->SetVolume(SoundVolume());
    // Calls while the loop is sounding must not restart it.
    if (!SoundDraw->IsPlaying()) SoundDraw->Play();
}

void SoundController::StopSoundDraw() {
    // The source is kept, so the next PlaySoundDraw can start it again.
    if (SoundDraw != nullptr) SoundDraw->Stop();
}

}  // namespace hexolo
