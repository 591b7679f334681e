#include "engine/sdl/SdlAudioPlayer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/sdl/ClipSynth.h"

namespace hexolo {
namespace {

// Runs with the given SDL audio driver; "dummy" opens a device that plays into nothing.
class AudioDriver {
  public:
    explicit AudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioPlayer, PlaysStopsAndForgetsStaleHandles) {
    AudioDriver driver("dummy");
    SdlAudioPlayer audio;
    ASSERT_TRUE(audio.HasDevice());
    AudioHandle loop = audio.Play("background", 1, true);
    AudioHandle click = audio.Play("Click", 0.5f, false);
    ASSERT_NE(loop, kNoAudio);
    ASSERT_NE(click, kNoAudio);
    EXPECT_NE(loop, click);
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.SetVolume(loop, 0);  // silent but still playing: music switched off keeps its place
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    // A new sound may take the freed channel; the old handle must not reach it.
    AudioHandle next = audio.Play("Draw", 1, true);
    audio.Stop(loop);
    EXPECT_TRUE(audio.IsPlaying(next));
    EXPECT_EQ(audio.Play("NoSuchClip", 1, false), kNoAudio);
    audio.Stop(kNoAudio);
}

TEST(SdlAudioPlayer, WithoutADeviceClipsAreKnownButSilent) {
    AudioDriver driver("no-such-driver");
    SdlAudioPlayer audio;
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(audio.HasClip("Win"));
    EXPECT_GT(audio.ClipLength("Win"), 0.5f);
    EXPECT_EQ(audio.Play("Win", 1, false), kNoAudio);
    EXPECT_FALSE(audio.IsPlaying(1));
}

TEST(SdlAudioPlayer, ClipLengthsComeFromTheSynthesizedClips) {
    AudioDriver driver("dummy");
    SdlAudioPlayer audio;
    EXPECT_NEAR(audio.ClipLength("Click"), 0.06f, 0.01f);
    // Known at once, before the music is made.
    EXPECT_NEAR(audio.ClipLength("background"),
                static_cast<float>(ClipSampleCount("background", 44100)) / 44100.f, 0.01f);
    EXPECT_GE(audio.ClipLength("backgroundDrawGame"), 60.f);
    EXPECT_EQ(audio.ClipLength("NoSuchClip"), 0.f);
    EXPECT_FALSE(audio.HasClip("NoSuchClip"));
}

TEST(SdlAudioPlayer, MusicAskedForBeforeItIsMadeStartsWhenReady) {
    AudioDriver driver("dummy");
    SdlAudioPlayer audio;
    AudioHandle home = audio.Play("background", 1, true);
    AudioHandle level = audio.Play("backgroundDrawGame", 1, true);
    ASSERT_NE(home, kNoAudio);
    ASSERT_NE(level, kNoAudio);
    EXPECT_TRUE(audio.IsPlaying(home));  // waiting counts as playing
    audio.SetVolume(home, 0.5f);
    audio.Stop(level);  // stopped while waiting: it must not start later
    audio.WaitForMusic();
    EXPECT_TRUE(audio.IsPlaying(home));
    EXPECT_FALSE(audio.IsPlaying(level));
    AudioHandle again = audio.Play("backgroundDrawGame", 1, true);
    EXPECT_TRUE(audio.IsPlaying(again));
    audio.Stop(home);
    EXPECT_FALSE(audio.IsPlaying(home));
}

TEST(SdlAudioPlayer, ClosesWhileTheMusicIsStillBeingMade) {
    AudioDriver driver("dummy");
    SdlAudioPlayer audio;
    EXPECT_NE(audio.Play("background", 1, true), kNoAudio);
}

}  // namespace
}  // namespace hexolo
