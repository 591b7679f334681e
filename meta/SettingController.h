#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class KeyValueStore;
class Vibrator;

// The sound, music and vibration switches (1 on, 0 off) and the two haptic pulses. The settings
// panel itself comes later.
class SettingController : public Component {
  public:
    static SettingController* Instance;
    static int32_t Sound;
    static int32_t Music;
    static int32_t Vibration;

    // The device's motor; none on a desktop without one.
    Vibrator* Device = nullptr;

    // Reads the three switches.
    explicit SettingController(const KeyValueStore& store);
    ~SettingController() override;

    // The home settings panel; for now only its activation.
    void ShowSetting();
    void Haptic();        // light: 10 ms
    void HapticMedium();  // medium: 20 ms
};

}  // namespace hexolo
