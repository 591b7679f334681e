#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The lucky wheel. For now only the notice check the level calls after a win.
class WheelSpinController : public Component {
  public:
    static WheelSpinController* Instance;

    int32_t CountCheckNotice = 0;

    WheelSpinController();
    ~WheelSpinController() override;

    void CheckShowNotice() { ++CountCheckNotice; }
};

}  // namespace hexolo
