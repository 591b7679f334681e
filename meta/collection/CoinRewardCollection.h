#pragma once

#include "engine/core/Component.h"

namespace hexolo {

// The pulse on a milestone cell that is ready to be claimed: 1 to 1.2 times its size and back,
// for as long as it is shown.
class CoinRewardCollection : public Component {
  public:
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseTime = 0.2f;

    bool IsNotice = false;

    void ShowNotice();
    void HideNotice();
};

}  // namespace hexolo
