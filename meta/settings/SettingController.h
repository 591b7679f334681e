#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Vibrator.h"
#include "net/account/RenameCheck.h"

namespace hexolo {

class CanvasGroup;
class InputField;
class KeyValueStore;
class Object;

// The sound, music and vibration switches (1 on, 0 off, stored under their own names), the two
// accessibility switches (a symbol on every tile colour; reduced motion), the settings panel
// with the player's name, and the two haptic pulses.
class SettingController : public Component {
  public:
    static constexpr float FadeTime = 0.3f;
    // The length of the swooping animations under reduced motion (Motion::Scale).
    static constexpr float ReducedMotionScale = 0.25f;
    static constexpr const char* NameTooLong = RenameCheck::TooLongText;
    static constexpr const char* NameTooShort = RenameCheck::TooShortText;

    static SettingController* Instance;
    static int32_t Sound;
    static int32_t Music;
    static int32_t Vibration;
    static int32_t ColourSymbols;  // "ColourSymbols", off by default
    static int32_t ReducedMotion;  // "ReducedMotion", off by default

    // Scene values; each may be null and is then skipped.
    InputField* TextName = nullptr;
    Object* ObjectSoundOn = nullptr;
    Object* ObjectSoundOff = nullptr;
    Object* ObjectMusicOn = nullptr;
    Object* ObjectMusicOff = nullptr;
    Object* ObjectVibrationOn = nullptr;
    Object* ObjectVibrationOff = nullptr;
    // A second set of sound and vibration icons, kept in step with the first.
    Object* ObjectSoundOn1 = nullptr;
    Object* ObjectSoundOff1 = nullptr;
    Object* ObjectVibrationOn1 = nullptr;
    Object* ObjectVibrationOff1 = nullptr;
    Object* ObjectSymbolsOn = nullptr;
    Object* ObjectSymbolsOff = nullptr;
    Object* ObjectMotionOn = nullptr;
    Object* ObjectMotionOff = nullptr;
    hexolo::CanvasGroup* CanvasGroup = nullptr;  // the panel; its object is shown and hidden
    Object* Che = nullptr;                       // swallows presses while the panel hides

    std::string PrivacyPolicyUrl;
    // The device's motor; the log stands in for it by default.
    Vibrator* Device = &logVibrator_;

    // What the panel talks to; each may be empty and is then skipped. The account supplies the
    // player's name and sends renames; OpenUrl is the external browser.
    std::function<std::string()> UserName;
    std::function<void(const std::string&)> RequestRename;
    std::function<void(const std::string&)> ShowMessage;
    std::function<void()> GoHome;
    std::function<void(const std::string&)> OpenUrl;

    // Reads the switches and applies the accessibility ones.
    explicit SettingController(const KeyValueStore& store);
    ~SettingController() override;

    // Shows the switch icons, hooks the name field and hides the panel.
    void Start() override;

    void ShowSetting();
    void HideSetting();
    void OnButtonSound();
    void OnButtonMusic();
    void OnButtonVibration();
    void OnButtonColourSymbols();
    void OnButtonReducedMotion();
    void OnButtonBack();
    void OnButtonHome();
    void OnButtonChinhSach();
    void Haptic();        // light: 10 ms
    void HapticMedium();  // medium: 20 ms
    // Sends the field's name to the server when it changed and passes the rename check.
    void Rename();
    // The field shows the player's current name.
    void UpdateName();
    void ChangeAlpha(float value);
    void DoneHide();

  private:
    void ShowIcons();
    void Flip(int32_t& value, const char* key);
    // Hands the accessibility switches to the tiles and the animations.
    static void ApplyAccessibility();
    void Fade(float from, float to, bool hideAfter);

    LogVibrator logVibrator_;
};

}  // namespace hexolo
