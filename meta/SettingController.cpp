/*
 * Loads the sound, music and vibration switches from the store and sends short vibration pulses
 * while vibration is on. The switches are static, so other code reads them without an instance,
 * and they keep their values after the controller is destroyed.
 */
#include "meta/SettingController.h"

#include "engine/core/Object.h"
#include "engine/platform/Vibrator.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

SettingController* SettingController::Instance = nullptr;
int32_t SettingController::Sound = 1;
int32_t SettingController::Music = 1;
int32_t SettingController::Vibration = 1;

SettingController::SettingController(const KeyValueStore& store) {
    if (Instance == nullptr) Instance = this;
    // A key not yet stored counts as 1, so switches start on.
    Sound = store.GetInt("Sound", 1);
    Music = store.GetInt("Music", 1);
    Vibration = store.GetInt("Vibration", 1);
}

SettingController::~SettingController() {
    if (Instance == this) Instance = nullptr;
}

void SettingController::ShowSetting() {
    Owner().SetActive(true);
}

void SettingController::Haptic() {
    if (Vibration == 1 && Device != nullptr) Device->Vibrate(10);
}

void SettingController::HapticMedium() {
    if (Vibration == 1 && Device != nullptr) Device->Vibrate(20);
}

}  // namespace hexolo
