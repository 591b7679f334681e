/*
 * Checks visible and audible details of the built screens by driving the scene's controllers
 * directly and then reading sprites, alpha, font size, active flags and played clips. Sounds are
 * observed through a fake player, which a test must plug into the scene's sound controller before
 * it clicks. Where a later frame applies the change, the test steps the world before it looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "look/MeshAlpha.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/notices/NotificationTarget.h"
#include "play/notices/PopupReplay.h"
#include "play/tutorial/TutorialController.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// The first button called `name` at or below `root`.
Button* ButtonUnder(Object* root, std::string_view name) {
    // The search goes depth first. An object with the right name but no Button does not end it;
    // its children are searched next.
    if (root == nullptr) return nullptr;
    if (root->Name == name)
        if (Button* button = root->GetComponent<Button>()) return button;
    for (Object* child : root->Children())
        if (Button* button = ButtonUnder(child, name)) return button;
    return nullptr;
}

// Details of the built screens: looks and sounds that the scene must wire for them to work.
class ScreenDetailsTest : public GameFixture {
  protected:
    // Counts the sounds the fake has recorded with the click clip, so other clips played meanwhile
    // do not disturb the number.
    int Clicks() const {
        int clicks = 0;
        for (const auto& [handle, sound] : audio.sounds)
            if (sound.Clip == scene.Sound->Click) ++clicks;
        return clicks;
    }
    FakeAudio audio;
};

TEST_F(ScreenDetailsTest, TheReplayButtonLooksDifferentWithoutALife) {
    Load(10, "10;300;8;11,15");
    PopupReplay& popup = *game().PopupReplay;
    EXPECT_NE(popup.ButtonActive, popup.ButtonUnactive);
    popup.Show();
    Step();
    EXPECT_EQ(popup.ButtonReplay->Sprite, popup.ButtonActive);
    // Takes away as many hearts as MaxHeart, so even a full wallet has none left. The pop-up stays
    // open, and one frame must be enough to change its sprite.
    scene.Wallet->SetHeart(-CurrencyManager::MaxHeart);
    Step();
    EXPECT_EQ(popup.ButtonReplay->Sprite, popup.ButtonUnactive);
}

TEST_F(ScreenDetailsTest, TheTutorialHandFadesInAfterItsWait) {
    game().ShowLevel(0);
    TutorialController& tutorial = *TutorialController::Instance;
    ASSERT_NE(tutorial.ImageHand, nullptr) << "the scene gives the hand a look to fade";
    StepSeconds(TutorialController::FirstWait);
    // Over the first segment after the wait the hand comes up from transparent.
    float lowest = 1;
    // The lowest alpha of the twenty frames is kept because the fade may be over by the last one.
    // The check after the loop needs exactly that: the hand is fully opaque again.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        lowest = std::min(lowest, tutorial.ImageHand->GetAlpha());
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_FLOAT_EQ(tutorial.ImageHand->GetAlpha(), 1.f);
}

TEST_F(ScreenDetailsTest, TheGoalCaptionIsLargerThanTheGoal) {
    Load(9, "10;120;8");
    const Text& label = *game().NotifyTarget->TextTarget;
    EXPECT_LT(label.FontSize, 40.f) << "<size=40> must stand out from the text around it";
}

TEST_F(ScreenDetailsTest, APencilReachingTheScoreBarBurstsThere) {
    Load(10, "10;500;5;0,05");
    game().CurrentScore = 10;  // as a clear has scored it; the pencil now lands
    game().Pools.FreeCellParent = game().FreeCellParent;
    game().ShowEffectPencil();
    const Object* burst = world().Find("EffectPencil");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->ActiveSelf());
    StepSeconds(1.f);
    EXPECT_FALSE(burst->ActiveSelf()) << "it plays once";
    game().ShowEffectPencil();
    // Comparing the pointers shows that the second burst came from the same object, not from a new
    // one with the same name.
    EXPECT_EQ(world().Find("EffectPencil"), burst) << "the played copy is used again";
}

TEST_F(ScreenDetailsTest, TheHomeGearClicks) {
    scene.Sound->Player = &audio;
    HomeController::Instance->Show(0);
    StepSeconds(0.3f);
    Button* gear = ButtonUnder(&HomeController::Instance->Owner(), "ButtonSetting");
    ASSERT_NE(gear, nullptr);
    gear->Click();
    EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace hexolo::testing
