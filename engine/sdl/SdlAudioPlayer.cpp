#include "engine/sdl/SdlAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/sdl/ClipSynth.h"

namespace hexolo {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 24;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioPlayer::SdlAudioPlayer() {
    int rate = kRate, channels = 2;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: no audio subsystem, sound is off: ") + SDL_GetError());
    } else {
        subsystem_ = true;
        Uint16 format = 0;
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
            Log::Error(std::string("audio: no device, sound is off: ") + Mix_GetError());
        } else if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
            Log::Error("audio: the device refused 16-bit samples, sound is off");
            Mix_CloseAudio();
        } else {
            open_ = true;
            Mix_AllocateChannels(kChannels);
            channelHandles_.assign(kChannels, kNoAudio);
        }
    }
    Load(rate, channels);
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip.Chunk) Mix_FreeChunk(clip.Chunk);
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::Load(int rate, int channels) {
    channels = std::max(1, channels);
    for (std::string_view name : ClipNames()) {
        std::vector<float> mono = SynthesizeClip(name, rate);
        Clip& clip = clips_[std::string(name)];
        clip.Seconds = static_cast<float>(mono.size()) / static_cast<float>(rate);
        if (!open_) continue;
        clip.Bytes.resize(mono.size() * channels * sizeof(int16_t));
        auto* out = reinterpret_cast<int16_t*>(clip.Bytes.data());
        for (float s : mono) {
            auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
            for (int c = 0; c < channels; ++c) *out++ = v;
        }
        clip.Chunk = Mix_QuickLoad_RAW(clip.Bytes.data(), static_cast<Uint32>(clip.Bytes.size()));
        if (!clip.Chunk)
            Log::Error("audio: cannot load clip " + std::string(name) + ": " + Mix_GetError());
    }
}

AudioHandle SdlAudioPlayer::Play(std::string_view name, float volume, bool loop) {
    auto it = clips_.find(std::string(name));
    if (!open_ || it == clips_.end() || !it->second.Chunk) return kNoAudio;
    // Pick the channel first so the volume is in place before the first sample plays.
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return kNoAudio;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, it->second.Chunk, loop ? -1 : 0) < 0) return kNoAudio;
    channelHandles_[channel] = next_;
    return next_++;
}

int SdlAudioPlayer::ChannelOf(AudioHandle handle) const {
    if (handle == kNoAudio) return -1;
    for (int c = 0; c < static_cast<int>(channelHandles_.size()); ++c)
        if (channelHandles_[c] == handle && Mix_Playing(c)) return c;
    return -1;
}

void SdlAudioPlayer::Stop(AudioHandle handle) {
    int channel = ChannelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelHandles_[channel] = kNoAudio;
}

void SdlAudioPlayer::SetVolume(AudioHandle handle, float volume) {
    if (int channel = ChannelOf(handle); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioPlayer::IsPlaying(AudioHandle handle) const {
    return ChannelOf(handle) >= 0;
}

bool SdlAudioPlayer::HasClip(std::string_view name) const {
    return clips_.count(std::string(name)) > 0;
}

float SdlAudioPlayer::ClipLength(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? 0.f : it->second.Seconds;
}

}  // namespace hexolo
