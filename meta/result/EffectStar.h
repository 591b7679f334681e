#pragma once

#include "engine/core/Component.h"

namespace hexolo {

class Graphic;

// A result star that fades in when its turn comes.
class EffectStar : public Component {
  public:
    static constexpr float FadeTime = 0.2f;

    Graphic* Image = nullptr;  // the graphic on this object when not set

    void FadeIn();
};

}  // namespace hexolo
