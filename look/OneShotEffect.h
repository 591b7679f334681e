#pragma once

#include "engine/core/Component.h"

namespace hexolo {

// An effect that plays once each time its object is switched on: its particle emitter (if
// any) bursts, and after Duration seconds the object switches itself off again.
class OneShotEffect : public Component {
  public:
    float Duration = 1;

    void OnEnable() override;
    void Update(float dt) override;

  private:
    float elapsed_ = 0;
};

}  // namespace hexolo
