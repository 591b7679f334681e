#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "meta/settings/SettingController.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

class CountingVibrator : public Vibrator {
  public:
    // Keeps the lengths in call order, so a test can check both how many pulses were asked for and
    // how long they were.
    void Vibrate(int milliseconds) override { pulses.push_back(milliseconds); }
    std::vector<int> pulses;
};

// The settings controller with its panel, name field and both sets of switch icons.
class SettingsTest : public WorldFixture {
  protected:
    // Wires up a new controller and then runs one frame. The fields are set before that frame so
    // that the controller finds its panel, icons and callbacks in place when it runs. It must be
    // called again after Restart, because it is what points settings at the new controller.
    void Build() {
        Object* controllers = world().CreateObject("Controllers");
        settings = controllers->AddComponent<SettingController>(world().Store());
        Object* panel = world().CreateObject("Panel");
        settings->CanvasGroup = panel->AddComponent<CanvasGroup>();
        settings->CanvasGroup->Alpha = 0;
        settings->Che = world().CreateObject("Che");
        settings->Che->SetActive(false);
        settings->TextName = world().CreateObject("TextName", panel)->AddComponent<InputField>();
        // Holds the addresses of the icon fields, so one loop can give each field an object of its
        // own.
        Object** icons[] = {&settings->ObjectSoundOn,      &settings->ObjectSoundOff,
                            &settings->ObjectMusicOn,      &settings->ObjectMusicOff,
                            &settings->ObjectVibrationOn,  &settings->ObjectVibrationOff,
                            &settings->ObjectSoundOn1,     &settings->ObjectSoundOff1,
                            &settings->ObjectVibrationOn1, &settings->ObjectVibrationOff1};
        for (Object** icon : icons) *icon = world().CreateObject("Icon", panel);
        settings->Device = &vibrator;
        // Reads the member when called, not when assigned, so a test may change the name after
        // Build.
        settings->UserName = [this] { return name; };
        settings->RequestRename = [this](const std::string& n) { renames.push_back(n); };
        settings->ShowMessage = [this](const std::string& m) { messages.push_back(m); };
        Step();
    }

    // Expects 1 for on and 0 for off. Sound and vibration have a second pair of icons that must
    // agree with the first; music has one pair.
    void ExpectIcons(int sound, int music, int vibration) const {
        EXPECT_EQ(settings->ObjectSoundOn->ActiveSelf(), sound == 1);
        EXPECT_EQ(settings->ObjectSoundOff->ActiveSelf(), sound == 0);
        EXPECT_EQ(settings->ObjectSoundOn1->ActiveSelf(), sound == 1);
        EXPECT_EQ(settings->ObjectSoundOff1->ActiveSelf(), sound == 0);
        EXPECT_EQ(settings->ObjectMusicOn->ActiveSelf(), music == 1);
        EXPECT_EQ(settings->ObjectMusicOff->ActiveSelf(), music == 0);
        EXPECT_EQ(settings->ObjectVibrationOn->ActiveSelf(), vibration == 1);
        EXPECT_EQ(settings->ObjectVibrationOff->ActiveSelf(), vibration == 0);
        EXPECT_EQ(settings->ObjectVibrationOn1->ActiveSelf(), vibration == 1);
        EXPECT_EQ(settings->ObjectVibrationOff1->ActiveSelf(), vibration == 0);
    }

    Object& PanelObject() const { return settings->CanvasGroup->Owner(); }

    SettingController* settings = nullptr;
    CountingVibrator vibrator;
    std::string name = "Player";
    std::vector<std::string> renames;
    std::vector<std::string> messages;
};

TEST_F(SettingsTest, SwitchesDefaultOnWithOnIconsAndAHiddenPanel) {
    Build();
    EXPECT_EQ(SettingController::Sound, 1);
    EXPECT_EQ(SettingController::Music, 1);
    EXPECT_EQ(SettingController::Vibration, 1);
    ExpectIcons(1, 1, 1);
    EXPECT_FALSE(PanelObject().ActiveSelf());
}

TEST_F(SettingsTest, FlippedSwitchesAreStoredAndRestored) {
    Build();
    settings->OnButtonSound();
    settings->OnButtonVibration();
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(store.GetInt("Sound", -1), 0);
    EXPECT_EQ(store.GetInt("Vibration", -1), 0);
    ExpectIcons(0, 1, 0);

    // The rebuilt controller has to take its state from the store: sound and vibration come back
    // as 0, while music, not flipped yet, is still 1.
    Restart();
    Build();
    EXPECT_EQ(SettingController::Sound, 0);
    EXPECT_EQ(SettingController::Music, 1);
    EXPECT_EQ(SettingController::Vibration, 0);
    ExpectIcons(0, 1, 0);

    settings->OnButtonSound();
    settings->OnButtonMusic();
    EXPECT_EQ(store.GetInt("Sound", -1), 1);
    EXPECT_EQ(store.GetInt("Music", -1), 0);
    ExpectIcons(1, 0, 0);
}

TEST_F(SettingsTest, PulsesLastTenAndTwentyMilliseconds) {
    Build();
    settings->Haptic();
    settings->HapticMedium();
    EXPECT_EQ(vibrator.pulses, (std::vector<int>{10, 20}));
}

TEST_F(SettingsTest, VibrationOffStopsBothPulses) {
    Build();
    settings->OnButtonVibration();
    settings->Haptic();
    settings->HapticMedium();
    EXPECT_TRUE(vibrator.pulses.empty());
}

TEST_F(SettingsTest, ShowFillsTheNameAndFadesIn) {
    Build();
    settings->ShowSetting();
    EXPECT_TRUE(PanelObject().ActiveSelf());
    EXPECT_EQ(settings->TextName->GetText(), "Player");
    // The extra 0.05 s carries the clock past the end of the fade, so the final alpha is exactly 1
    // and not a value just short of it.
    StepSeconds(SettingController::FadeTime + 0.05f);
    EXPECT_FLOAT_EQ(settings->CanvasGroup->Alpha, 1);
}

TEST_F(SettingsTest, HideBlocksInputUntilThePanelIsGone) {
    Build();
    settings->ShowSetting();
    StepSeconds(0.4f);
    settings->HideSetting();
    // Che goes on within the call itself, before any frame runs. Two steps later the panel is
    // still there, fading, and after the fade both are off.
    EXPECT_TRUE(settings->Che->ActiveSelf());
    Step(2);
    EXPECT_TRUE(PanelObject().ActiveSelf());
    StepSeconds(SettingController::FadeTime + 0.05f);
    EXPECT_FALSE(settings->Che->ActiveSelf());
    EXPECT_FALSE(PanelObject().ActiveSelf());
    EXPECT_FLOAT_EQ(settings->CanvasGroup->Alpha, 0);
}

TEST_F(SettingsTest, HomeHidesAndLeavesTheLevel) {
    Build();
    int home = 0;
    settings->GoHome = [&home] { ++home; };
    settings->ShowSetting();
    settings->OnButtonHome();
    // The callback has already run at this point, with no frame stepped; the panel finishes its
    // fade afterwards.
    EXPECT_EQ(home, 1);
    StepSeconds(SettingController::FadeTime + 0.05f);
    EXPECT_FALSE(PanelObject().ActiveSelf());
}

struct NameCase {
    const char* Text;
    const char* Message;  // null: the name is sent
};

// Takes the wiring from SettingsTest and adds a table of names, so each row runs as a test of its
// own with a fresh fixture.
class RenameTest : public SettingsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RenameTest, EndingTheEditSendsOrRefuses) {
    Build();
    settings->ShowSetting();
    // Plays a whole edit: open the field, type, submit. The submit is what triggers the check, and
    // the outcome lands in one of the two lists filled by the callbacks from Build.
    settings->TextName->ActivateInputField();
    settings->TextName->SetText(GetParam().Text);
    settings->TextName->Submit();
    if (GetParam().Message == nullptr) {
        EXPECT_EQ(renames, std::vector<std::string>{GetParam().Text});
        EXPECT_TRUE(messages.empty());
    } else {
        EXPECT_TRUE(renames.empty());
        EXPECT_EQ(messages, std::vector<std::string>{GetParam().Message});
    }
}

// The rows sit on both sides of the limits: 2 characters are refused and 3 sent, 10 are sent and
// 11 refused. The empty text is refused here because it differs from the current name, "Player".
INSTANTIATE_TEST_SUITE_P(
    Names, RenameTest,
    ::testing::Values(NameCase{"ab", "Name must have 3 or more characters!"},
                      NameCase{"", "Name must have 3 or more characters!"},
                      NameCase{"abc", nullptr}, NameCase{"abcdefghij", nullptr},
                      NameCase{"abcdefghijk", "Name must not exceed 10 characters!"},
                      // Ten letters, twenty bytes: counted in characters.
                      NameCase{"éééééééééé", nullptr}));

TEST_F(SettingsTest, AnUnchangedNameSendsNothing) {
    Build();
    settings->ShowSetting();
    // ShowSetting has just filled the field with "Player", which is also what UserName returns, so
    // there is no change to send.
    settings->Rename();
    EXPECT_TRUE(renames.empty());
    EXPECT_TRUE(messages.empty());
}

// The length check is the panel's own: with no account behind it (no name, nowhere to send)
// bad names are still refused with their messages, and an untouched empty field says nothing.
TEST_F(SettingsTest, NamesAreRefusedWithoutAnAccount) {
    Build();
    // Cleared after Build and before the panel is shown, so the field is filled with no name to
    // ask for and comes up empty.
    settings->UserName = nullptr;
    settings->RequestRename = nullptr;
    settings->ShowSetting();
    EXPECT_EQ(settings->TextName->GetText(), "");
    struct Case {
        const char* text;
        std::vector<std::string> messages;
    };
    // The empty text equals the empty name on display and so counts as unchanged, with no message.
    // "ab" and "abcdefghijk" fail on length as usual. "abc" passes the check, and with no callback
    // to send it to, the edit must end quietly.
    for (const Case& c : {Case{"", {}}, Case{"ab", {SettingController::NameTooShort}},
                          Case{"abcdefghijk", {SettingController::NameTooLong}}, Case{"abc", {}}}) {
        messages.clear();
        settings->TextName->ActivateInputField();
        settings->TextName->SetText(c.text);
        settings->TextName->Submit();
        EXPECT_EQ(messages, c.messages) << '"' << c.text << '"';
    }
}

TEST_F(SettingsTest, PrivacyPolicyOpensTheConfiguredAddress) {
    Build();
    std::vector<std::string> opened;
    // Records the address instead of opening it; the button must hand on the configured text
    // unchanged, and once.
    settings->OpenUrl = [&opened](const std::string& url) { opened.push_back(url); };
    settings->PrivacyPolicyUrl = "http://127.0.0.1/privacy";
    settings->OnButtonChinhSach();
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/privacy"});
}

}  // namespace
}  // namespace hexolo::testing
