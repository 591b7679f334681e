/*
 * Makes each clip's samples in memory, hands them to SDL_mixer and tracks which handle plays on
 * which channel. The constructor opens the device, hooks the limiter in and calls Load, which
 * synthesizes the short clips at once and starts one MakeMusic thread per music clip. Play starts
 * a finished clip through Start, or queues it in waiting_ until MakeMusic is done with it. mutex_
 * covers clip contents, handles and the queue, while PostMix runs on the audio thread without it.
 */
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

// Mono samples to the device's interleaved 16-bit frames, at the mix's headroom.
std::vector<uint8_t> DeviceBytes(const std::vector<float>& mono, int channels) {
    // Each sample is repeated for each channel: 100 mono samples for stereo take 100 * 2 * 2 = 400
    // bytes.
    std::vector<uint8_t> bytes(mono.size() * static_cast<size_t>(channels) * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(bytes.data());
    for (float s : mono) {
        auto v = static_cast<int16_t>(
            std::lround(std::clamp(s, -1.f, 1.f) * MixLimiter::kHeadroom * 32767.f));
        for (int c = 0; c < channels; ++c) *out++ = v;
    }
    return bytes;
}

}  // namespace

SdlAudioPlayer::SdlAudioPlayer() : limiter_(kRate) {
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
            channels_ = std::max(1, channels);
            // The limiter has to be set for the device's real rate before PostMix is hooked in, as
            // the audio thread uses it from then on.
            limiter_ = MixLimiter(rate);
            Mix_SetPostMix(&SdlAudioPlayer::PostMix, this);
        }
    }
    Load(rate, std::max(1, channels));
}

SdlAudioPlayer::~SdlAudioPlayer() {
    // The music threads use the mixer, clips_ and mutex_, so they are told to give up and joined
    // before anything is taken down.
    stopping_ = true;
    for (std::thread& t : musicThreads_) t.join();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
    }
    // The chunks go while the mixer is still open; their samples belong to Clip::Bytes, not to the
    // chunk.
    for (auto& [name, clip] : clips_)
        if (clip.Chunk) Mix_FreeChunk(clip.Chunk);
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::PostMix(void* self, uint8_t* stream, int length) {
    auto* player = static_cast<SdlAudioPlayer*>(self);
    // A frame is one sample for each channel: 4096 bytes of stereo make 1024 frames.
    const size_t frames =
        static_cast<size_t>(length) / (sizeof(int16_t) * static_cast<size_t>(player->channels_));
    player->limiter_.Process(reinterpret_cast<int16_t*>(stream), frames, player->channels_);
}

void SdlAudioPlayer::Load(int rate, int channels) {
    // Every name is in the map before a music thread starts, so the map itself never changes
    // while they run.
    for (std::string_view name : ClipNames()) {
        Clip& clip = clips_[std::string(name)];
        if (IsMusicClip(name)) {
            clip.Seconds =
                static_cast<float>(ClipSampleCount(name, rate)) / static_cast<float>(rate);
            // Set only when a thread will clear it again; otherwise WaitForMusic would wait for
            // ever on a player with no device.
            clip.Making = open_;
            continue;
        }
        std::vector<float> mono = SynthesizeClip(name, rate);
        clip.Seconds = static_cast<float>(mono.size()) / static_cast<float>(rate);
        if (open_) Install(clip, mono, channels, std::string(name).c_str());
    }
    if (!open_) return;
    for (std::string_view name : ClipNames())
        if (IsMusicClip(name))
            musicThreads_.emplace_back(&SdlAudioPlayer::MakeMusic, this, std::string(name), rate,
                                       channels);
}

void SdlAudioPlayer::MakeMusic(std::string name, int rate, int channels) {
    // The slow synthesis runs before the lock is taken, so plays and stops are not held up by it.
    std::vector<float> mono = SynthesizeClip(name, rate, &stopping_);
    std::vector<uint8_t> bytes = stopping_ ? std::vector<uint8_t>() : DeviceBytes(mono, channels);
    std::lock_guard lock(mutex_);
    Clip& clip = clips_[name];
    clip.Making = false;
    if (!bytes.empty()) {
        clip.Bytes = std::move(bytes);
        // The mixer reads straight from Bytes without a copy, so Bytes must not change or move
        // once the chunk is made.
        clip.Chunk = Mix_QuickLoad_RAW(clip.Bytes.data(), static_cast<Uint32>(clip.Bytes.size()));
        if (!clip.Chunk) Log::Error("audio: cannot load clip " + name + ": " + Mix_GetError());
    }
    // Plays asked for while the music was being made start now (or, if it failed, never).
    auto ready = std::stable_partition(waiting_.begin(), waiting_.end(),
                                       [&](const Waiting& w) { return w.Clip != name; });
    for (auto w = ready; w != waiting_.end(); ++w)
        if (clip.Chunk) Start(clip, w->Handle, w->Volume, w->Loop);
    waiting_.erase(ready, waiting_.end());
    made_.notify_all();
}

void SdlAudioPlayer::Install(Clip& clip, const std::vector<float>& mono, int channels,
                             const char* name) {
    clip.Bytes = DeviceBytes(mono, channels);
    clip.Chunk = Mix_QuickLoad_RAW(clip.Bytes.data(), static_cast<Uint32>(clip.Bytes.size()));
    if (!clip.Chunk)
        Log::Error(std::string("audio: cannot load clip ") + name + ": " + Mix_GetError());
}

void SdlAudioPlayer::WaitForMusic() {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [&] {
        return std::none_of(clips_.begin(), clips_.end(),
                            [](const auto& entry) { return entry.second.Making; });
    });
}

// Called with mutex_ held, by Play and MakeMusic, since it writes channelHandles_.
AudioHandle SdlAudioPlayer::Start(const Clip& clip, AudioHandle handle, float volume, bool loop) {
    // Pick the channel first so the volume is in place before the first sample plays.
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return kNoAudio;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, clip.Chunk, loop ? -1 : 0) < 0) return kNoAudio;
    // Replaces the handle of the sound that last used the channel, so an old handle cannot stop
    // the new sound.
    channelHandles_[channel] = handle;
    return handle;
}

AudioHandle SdlAudioPlayer::Play(std::string_view name, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(std::string(name));
    if (!open_ || it == clips_.end()) return kNoAudio;
    if (it->second.Making) {
        // The caller gets a real handle now, and MakeMusic later starts the clip under the same
        // one, so Stop and SetVolume work in between.
        waiting_.push_back({next_, it->first, volume, loop});
        return next_++;
    }
    // next_ moves on only after a successful start, so a dropped play uses up no handle.
    if (!it->second.Chunk || Start(it->second, next_, volume, loop) == kNoAudio) return kNoAudio;
    return next_++;
}

// Needs mutex_ held. A finished sound leaves its handle in the slot, hence the check that the
// channel still plays. With no device the list is empty and the result is -1.
int SdlAudioPlayer::ChannelOf(AudioHandle handle) const {
    if (handle == kNoAudio) return -1;
    for (int c = 0; c < static_cast<int>(channelHandles_.size()); ++c)
        if (channelHandles_[c] == handle && Mix_Playing(c)) return c;
    return -1;
}

void SdlAudioPlayer::Stop(AudioHandle handle) {
    std::lock_guard lock(mutex_);
    // Music still being made is dropped from the queue here and so never starts.
    std::erase_if(waiting_, [&](const Waiting& w) { return w.Handle == handle; });
    int channel = ChannelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelHandles_[channel] = kNoAudio;
}

void SdlAudioPlayer::SetVolume(AudioHandle handle, float volume) {
    std::lock_guard lock(mutex_);
    for (Waiting& w : waiting_)
        if (w.Handle == handle) w.Volume = volume;
    if (int channel = ChannelOf(handle); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioPlayer::IsPlaying(AudioHandle handle) const {
    std::lock_guard lock(mutex_);
    return ChannelOf(handle) >= 0 ||
           std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const Waiting& w) { return w.Handle == handle; });
}

// Takes no lock: only the names are looked at, and Load puts them all in before the music threads
// start.
bool SdlAudioPlayer::HasClip(std::string_view name) const {
    return clips_.count(std::string(name)) > 0;
}

float SdlAudioPlayer::ClipLength(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? 0.f : it->second.Seconds;
}

}  // namespace hexolo
