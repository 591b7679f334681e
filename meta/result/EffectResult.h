#pragma once

#include "engine/core/Component.h"

namespace hexolo {

class Graphic;

// A twinkle on the result panels: fades in after a short random wait, then blinks for as long
// as it is enabled.
class EffectResult : public Component {
  public:
    static constexpr float FadeTime = 0.3f;

    Graphic* Image = nullptr;  // the graphic on this object when not set

    void OnEnable() override;
    void OnDisable() override;

  private:
    Graphic* Target();
};

}  // namespace hexolo
