#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The home screen's tab bar. For now only the ranking tab's unlock.
class BottomPanelController : public Component {
  public:
    static BottomPanelController* Instance;

    bool RankActive = false;

    BottomPanelController();
    ~BottomPanelController() override;

    // The ranking tab gets its unlocked look.
    void ActiveButtonRank() { RankActive = true; }
};

}  // namespace hexolo
