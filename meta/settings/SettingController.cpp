/*
 * Keeps the player's switches in static fields, readable without a pointer to the controller, and
 * runs the panel that flips them. The constructor fills the fields from the store. Each press goes
 * through Flip, which changes the field, redraws the icons and writes the store; the music and
 * accessibility handlers then push the new value on to what is already running. Showing and hiding
 * are a tween on the panel's alpha. Start hooks the name field and hides the panel through the
 * scene pointers, so these must be set before it runs.
 */
#include "meta/settings/SettingController.h"

#include "board/TileSymbols.h"
#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "meta/settings/SoundController.h"
#include "meta/settings/SoundSource.h"

namespace hexolo {

SettingController* SettingController::Instance = nullptr;
int32_t SettingController::Sound = 1;
int32_t SettingController::Music = 1;
int32_t SettingController::Vibration = 1;
int32_t SettingController::ColourSymbols = 0;
int32_t SettingController::ReducedMotion = 0;

namespace {

// A value other than 1 counts as off: with 0, `on` is hidden and `off` is shown.
void Switch(Object* on, Object* off, int32_t value) {
    if (on != nullptr) on->SetActive(value == 1);
    if (off != nullptr) off->SetActive(value != 1);
}

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

}  // namespace

SettingController::SettingController(const KeyValueStore& store) {
    // The first live controller keeps the slot.
    if (Instance == nullptr) Instance = this;
    Sound = store.GetInt("Sound", 1);
    Music = store.GetInt("Music", 1);
    Vibration = store.GetInt("Vibration", 1);
    // Only a stored 1 means on, so both accessibility fields hold 0 or 1 whatever the store
    // contains.
    ColourSymbols = store.GetInt("ColourSymbols", 0) == 1 ? 1 : 0;
    ReducedMotion = store.GetInt("ReducedMotion", 0) == 1 ? 1 : 0;
    ApplyAccessibility();
}

SettingController::~SettingController() {
    // A controller that never held the slot must leave the shared state of the registered one
    // alone.
    if (Instance == this) {
        Instance = nullptr;
        // The next scene starts from its own store's switches; none of these outlive the scene.
        TileSymbols::Shown = false;
        Motion::SetScale(1);
    }
}

void SettingController::ApplyAccessibility() {
    TileSymbols::Shown = ColourSymbols == 1;
    // At 0.25, an animation of 0.4 s that follows the scale takes 0.1 s.
    Motion::SetScale(ReducedMotion == 1 ? ReducedMotionScale : 1.f);
}

void SettingController::Start() {
    ShowIcons();
    if (TextName != nullptr)
        TextName->OnEndEdit.AddListener([this](const std::string&) { Rename(); });
    if (CanvasGroup != nullptr) CanvasGroup->Owner().SetActive(false);
}

void SettingController::ShowIcons() {
    Switch(ObjectSoundOn, ObjectSoundOff, Sound);
    Switch(ObjectSoundOn1, ObjectSoundOff1, Sound);
    Switch(ObjectMusicOn, ObjectMusicOff, Music);
    Switch(ObjectVibrationOn, ObjectVibrationOff, Vibration);
    Switch(ObjectVibrationOn1, ObjectVibrationOff1, Vibration);
    Switch(ObjectSymbolsOn, ObjectSymbolsOff, ColourSymbols);
    Switch(ObjectMotionOn, ObjectMotionOff, ReducedMotion);
}

void SettingController::ShowSetting() {
    if (CanvasGroup == nullptr) return;
    CanvasGroup->Owner().SetActive(true);
    UpdateName();
    // Starts at the present alpha instead of 0, so a panel that is still partly visible does not
    // blink.
    Fade(CanvasGroup->Alpha, 1, false);
}

void SettingController::HideSetting() {
    if (CanvasGroup == nullptr) return;
    // Raised before the fade and kept up until DoneHide, because the panel's object stays active
    // for those 0.3 s.
    if (Che != nullptr) Che->SetActive(true);
    Fade(1, 0, true);
}

void SettingController::Fade(float from, float to, bool hideAfter) {
    TweenSystem& tweens = GetWorld().Tweens();
    // An earlier fade is cancelled first, otherwise two tweens would write the same alpha.
    tweens.Cancel(static_cast<const Component*>(this));
    Tween& fade = tweens.Value(this, from, to, FadeTime, [this](float a) { ChangeAlpha(a); });
    // The object can be switched off only at the end; doing it at once would cut the fade out
    // short.
    if (hideAfter) fade.OnComplete([this] { DoneHide(); });
}

void SettingController::ChangeAlpha(float value) {
    if (CanvasGroup != nullptr) CanvasGroup->Alpha = value;
}

void SettingController::DoneHide() {
    if (Che != nullptr) Che->SetActive(false);
    if (CanvasGroup != nullptr) CanvasGroup->Owner().SetActive(false);
}

void SettingController::OnButtonBack() {
    PlayClick();
    HideSetting();
}

void SettingController::OnButtonHome() {
    PlayClick();
    // The fade only begins here; GoHome is called in the same press, without waiting for DoneHide.
    HideSetting();
    Log::Info("home home");
    if (GoHome) GoHome();
}

// `value` refers to the static field itself, so ShowIcons and the store both see the new setting.
// The click reads Sound before the change: switching sound off is still heard, while switching it
// on is silent, since no effect is made at volume 0.
void SettingController::Flip(int32_t& value, const char* key) {
    PlayClick();  // at the old setting
    value = value == 1 ? 0 : 1;
    ShowIcons();
    GetWorld().Store().SetInt(key, value);
}

void SettingController::OnButtonSound() {
    Flip(Sound, "Sound");
}

void SettingController::OnButtonMusic() {
    Flip(Music, "Music");
    // The music is a loop already playing, so its volume has to be changed directly. Its source
    // exists even when music started switched off, which lets this bring it back.
    SoundController* sound = SoundController::Instance;
    if (sound != nullptr && sound->NhacNen != nullptr)
        sound->NhacNen->SetVolume(static_cast<float>(Music));
}

void SettingController::OnButtonVibration() {
    Flip(Vibration, "Vibration");
}

void SettingController::OnButtonColourSymbols() {
    Flip(ColourSymbols, "ColourSymbols");
    // Must follow Flip, as it reads the field that Flip has just changed.
    ApplyAccessibility();
}

void SettingController::OnButtonReducedMotion() {
    Flip(ReducedMotion, "ReducedMotion");
    ApplyAccessibility();
}

void SettingController::OnButtonChinhSach() {
    PlayClick();
    if (OpenUrl && !PrivacyPolicyUrl.empty()) OpenUrl(PrivacyPolicyUrl);
}

void SettingController::Haptic() {
    if (Vibration == 1 && Device != nullptr) Device->Vibrate(10);
}

void SettingController::HapticMedium() {
    if (Vibration == 1 && Device != nullptr) Device->Vibrate(20);
}

void SettingController::Rename() {
    if (TextName == nullptr) return;
    const std::string& text = TextName->GetText();
    // Without an account the player has no name yet: an untouched empty field is no rename.
    const RenameCheck::Verdict verdict =
        RenameCheck::Check(text, UserName ? UserName() : std::string());
    // Send goes to the account, Unchanged ends silently, and the other verdicts are explained to
    // the player.
    if (verdict == RenameCheck::Verdict::Send) {
        if (RequestRename) RequestRename(text);
    } else if (verdict != RenameCheck::Verdict::Unchanged) {
        if (ShowMessage) ShowMessage(RenameCheck::Message(verdict));
    }
}

void SettingController::UpdateName() {
    // Runs at each opening, so text left over from a refused edit gives way to the account's name.
    if (TextName != nullptr && UserName) TextName->SetText(UserName());
}

}  // namespace hexolo
