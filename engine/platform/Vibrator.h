#pragma once

#include <string>

#include "engine/platform/Log.h"

namespace hexolo {

// The device's vibration motor.
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

// Desktops have no motor: the pulse is written to the log instead.
class LogVibrator : public Vibrator {
  public:
    void Vibrate(int milliseconds) override {
        Log::Info("vibrate " + std::to_string(milliseconds) + " ms");
    }
};

}  // namespace hexolo
