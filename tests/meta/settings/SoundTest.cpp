/*
 * Checks which clips the sound controller starts, from which child objects and at what volume,
 * using a fake player that records the sounds it is given. Build writes the two switches to the
 * store before the controllers exist, and the first frame starts the music. Effects come from
 * short-lived named children, while the drawing loop and the music each keep one source that is
 * reused. Switching music off sets its volume to 0 and leaves the track running.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/settings/SoundSource.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

class SoundTest : public WorldFixture {
  protected:
    // The order matters: the switches are stored before SettingController is created to load them,
    // and the player is set before the frame in which the music starts. The parameter named sound
    // hides the member, hence the explicit this.
    void Build(int sound, int music) {
        store.SetInt("Sound", sound);
        store.SetInt("Music", music);
        controllers = world().CreateObject("Controllers");
        settings = controllers->AddComponent<SettingController>(world().Store());
        this->sound = controllers->AddComponent<SoundController>();
        this->sound->Player = &audio;
        Step();
    }

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (const Object* child : sound->Owner().Children()) names.push_back(child->Name);
        return names;
    }
    // Adds one for each match, so duplicates show up as 2 or more and not just as present.
    size_t CountChildren(const std::string& name) const {
        size_t n = 0;
        for (const auto& child : ChildNames()) n += child == name;
        return n;
    }

    FakeAudio audio;
    Object* controllers = nullptr;
    SettingController* settings = nullptr;
    SoundController* sound = nullptr;
};

// The sound operation of a case, called through a plain function so the table needs no
// pointer-to-member calls.
template <void (SoundController::*F)()>
void Call(SoundController& sound) {
    (sound.*F)();
}

// Clip and Object are separate because they can differ: the win and lose clips both play from an
// object named "AnHang".
struct EffectCase {
    const char* Label;
    void (*Play)(SoundController&);
    const char* Clip;
    const char* Object;
    float Volume;
};

class SoundEffectTest : public SoundTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundEffectTest, PlaysItsClipOnceFromANamedObjectThatGoesAway) {
    const EffectCase& c = GetParam();
    Build(1, 1);
    // The music is already among the recorded sounds after Build, so the effect is measured as one
    // more than before.
    const size_t before = audio.sounds.size();
    c.Play(*sound);
    ASSERT_EQ(audio.sounds.size(), before + 1);
    const FakeAudio::Sound& played = audio.sounds[audio.last];
    EXPECT_EQ(played.Clip, c.Clip);
    EXPECT_FLOAT_EQ(played.Volume, c.Volume);
    EXPECT_FALSE(played.Loop);
    // Stops the test if the child is missing; otherwise the loop below would find nothing to check
    // and pass.
    ASSERT_EQ(CountChildren(c.Object), 1u);
    for (const Object* child : sound->Owner().Children())
        if (child->Name == c.Object) {
            EXPECT_EQ(child->GetComponent<SoundSource>()->RollOffMode, RollOff::Linear);
            EXPECT_EQ(child->Position(), Vec3{});
        }
    // The child has to outlive the call in order to play, but it must be gone after 1.1 s, or
    // effects would pile up under the controller.
    StepSeconds(1.1f);
    EXPECT_EQ(CountChildren(c.Object), 0u);
}

TEST_P(SoundEffectTest, SoundOffCreatesNoObject) {
    Build(0, 1);
    // The music object is a child too, so the names are compared with a snapshot and not with an
    // empty list.
    const auto children = ChildNames();
    const size_t before = audio.sounds.size();
    GetParam().Play(*sound);
    EXPECT_EQ(audio.sounds.size(), before);
    EXPECT_EQ(ChildNames(), children);
}

// The label becomes part of the test name, so it must be unique in the table and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Effects, SoundEffectTest,
    ::testing::Values(
        EffectCase{"Click", &Call<&SoundController::PlaySoundClick>, "Click", "Click", 1},
        EffectCase{"ClickPlay", &Call<&SoundController::PlaySoundClickPlay>, "ClickPlay",
                   "ClickPlay", 1},
        EffectCase{"Win", &Call<&SoundController::PlaySoundWin>, "Win", "AnHang", 1},
        EffectCase{"Lose", &Call<&SoundController::PlaySoundLose>, "Lose", "AnHang", 1},
        EffectCase{"Spawn", &Call<&SoundController::PlaySoundObjectSpawn>, "ObjectSpawn",
                   "ObjectSpawn", 1},
        EffectCase{"Nhac", &Call<&SoundController::PlaySoundNhac>, "Nhac", "Nhac", 0.4f},
        EffectCase{"Dat", &Call<&SoundController::PlaySoundDat>, "Dat", "Dat", 0.7f},
        EffectCase{"Finish", &Call<&SoundController::PlaySoundFinish>, "Finish", "Finish", 0.7f},
        EffectCase{"Hammer", &Call<&SoundController::PlaySoundHammer>, "Hammer", "Hammer", 0.7f},
        EffectCase{"Ice", &Call<&SoundController::PlaySoundIceBreak>, "IceBreak", "IceBreak", 1},
        EffectCase{"Wood", &Call<&SoundController::PlaySoundWoodBreak>, "WoodBreak", "WoodBreak",
                   1},
        EffectCase{"DrawFinish", &Call<&SoundController::PlaySoundFinishDraw>, "DrawFinish",
                   "DrawFinish", 1}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(SoundTest, KetHopIsAnEffectToo) {
    Build(1, 1);
    sound->PlaySoundKetHop(0.3f);
    EXPECT_EQ(audio.sounds[audio.last].Clip, "KetHop");
    EXPECT_EQ(CountChildren("KetHop"), 1u);
}

TEST_F(SoundTest, AMissingClipPlaysNothing) {
    Build(1, 1);
    // An empty clip name stands for a missing clip. The one-shot call must then start no sound,
    // and the loop call returns null, which its callers have to expect.
    sound->Click.clear();
    const size_t before = audio.sounds.size();
    sound->PlaySoundClick();
    EXPECT_EQ(audio.sounds.size(), before);
    EXPECT_EQ(sound->PlayLoopShotClipAt("", {}, 1, "Loop"), nullptr);
}

TEST_F(SoundTest, DrawingLoopIsMadeEvenWithSoundOffAndReused) {
    Build(0, 1);
    // With sound off, a one-shot effect creates nothing, but the loop is still created and runs at
    // volume 0. Its source is therefore there to be turned up later.
    sound->PlaySoundDraw();
    ASSERT_NE(sound->SoundDraw, nullptr);
    const AudioHandle first = sound->SoundDraw->Handle();
    EXPECT_TRUE(audio.sounds[first].Loop);
    EXPECT_FLOAT_EQ(audio.sounds[first].Volume, 0);

    // Sets the static switch directly, without the button. The next PlaySoundDraw reads it and
    // raises the same handle from 0 to 1 instead of starting a second loop.
    SettingController::Sound = 1;
    sound->PlaySoundDraw();
    EXPECT_EQ(sound->SoundDraw->Handle(), first);
    EXPECT_FLOAT_EQ(audio.sounds[first].Volume, 1);

    sound->StopSoundDraw();
    EXPECT_FALSE(audio.IsPlaying(first));
    sound->PlaySoundDraw();
    // Asks the source, not the old handle, since playing again after a stop may give a new one.
    // The object is still the same single "Draw" child.
    EXPECT_TRUE(sound->SoundDraw->IsPlaying());
    EXPECT_EQ(CountChildren("Draw"), 1u);
}

TEST_F(SoundTest, MusicStartsLoopingAtTheMusicVolume) {
    Build(1, 1);
    // The checks below go through this pointer, so the test ends here if the music did not start.
    ASSERT_NE(sound->NhacNen, nullptr);
    EXPECT_EQ(sound->NhacNen->Owner().Name, "background");
    const FakeAudio::Sound& music = audio.sounds[sound->NhacNen->Handle()];
    EXPECT_EQ(music.Clip, "background");
    EXPECT_TRUE(music.Loop);
    EXPECT_FLOAT_EQ(music.Volume, 1);
}

TEST_F(SoundTest, MusicOffThenOnChangesTheVolumeWithoutRestarting) {
    Build(1, 1);
    // The handle and the number of sounds are noted first; an unchanged handle later shows that
    // the track was silenced and not started again.
    const AudioHandle track = sound->NhacNen->Handle();
    const size_t plays = audio.sounds.size();

    // Each press also plays a click, which accounts for the two extra sounds counted at the end.
    settings->OnButtonMusic();
    EXPECT_EQ(SettingController::Music, 0);
    EXPECT_FLOAT_EQ(audio.sounds[track].Volume, 0);
    settings->OnButtonMusic();
    EXPECT_EQ(SettingController::Music, 1);
    EXPECT_FLOAT_EQ(audio.sounds[track].Volume, 1);

    EXPECT_EQ(sound->NhacNen->Handle(), track);
    EXPECT_TRUE(audio.IsPlaying(track));
    // Only the two click sounds were started.
    EXPECT_EQ(audio.sounds.size(), plays + 2);
    EXPECT_EQ(audio.sounds[audio.last].Clip, "Click");
}

TEST_F(SoundTest, LevelAndHomeSwitchTheTrackOnTheSamePlayer) {
    // Music is off here, so the track change has to happen at volume 0: the right clip is then
    // ready if music is switched on during the level.
    Build(1, 0);
    SoundSource* player = sound->NhacNen;
    sound->ShowDrawAndGameMusic();
    EXPECT_EQ(sound->NhacNen, player);
    EXPECT_EQ(audio.sounds[player->Handle()].Clip, "backgroundDrawGame");
    EXPECT_FLOAT_EQ(audio.sounds[player->Handle()].Volume, 0);
    // Saved before the next switch, because the player then holds a different handle and the level
    // track could no longer be checked through it.
    const AudioHandle level = player->Handle();
    sound->ShowHomeMusic();
    EXPECT_FALSE(audio.IsPlaying(level));
    EXPECT_EQ(audio.sounds[player->Handle()].Clip, "background");
    // Two track changes have left one music object, still under its first name.
    EXPECT_EQ(CountChildren("background"), 1u);
}

}  // namespace
}  // namespace hexolo::testing
