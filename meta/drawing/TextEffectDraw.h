#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class Text;

// The small text that floats up while pencils are spent: switched on, it starts at PosStart
// (its x moved by a random -57..2), glides to PosEnd and fades from ColorStart to ColorEnd over
// TimeEnd, then switches itself off for the pool to reuse.
class TextEffectDraw : public Component {
  public:
    float TimePlus = 0;
    float TimeEnd = 0.2f;
    Vec2 PosStart{0, 0};
    Vec2 PosEnd{0, 60};
    Text* TextColor = nullptr;
    Color ColorStart = Color::White();
    Color ColorEnd = Color::White().WithAlpha(0);

    void OnEnable() override;
    void Update(float dt) override;

  private:
    void Place(float t);
    Vec2 start_, end_;
};

}  // namespace hexolo
